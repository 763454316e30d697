import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// The field of a formula: the formula typeset with a box in each empty slot
// and, while it has the focus, the cursor. The physical keyboard types into
// it; left to right in both languages.
FocusScope {
    id: box
    property MathField field
    readonly property bool editing: activeFocus

    implicitHeight: Math.max(64, math.implicitHeight + 24)
    activeFocusOnTab: true
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.EditableText
    Accessible.name: Translation.t("Formula")
    Accessible.description: field ? field.plainTex : ""
    Accessible.focusable: true
    Accessible.focused: activeFocus

    Component.onCompleted: if (field) field.caretColor = Theme.brand

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.background
        border.color: box.editing ? Theme.brand : Theme.fieldBorder
        border.width: box.editing ? 2 : 1
    }

    MathView {
        id: math
        objectName: "mathFieldView"
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        width: parent.width - 24
        tex: !box.field ? "" : box.editing ? box.field.caretTex : box.field.tex
        color: Theme.text
        pixelSize: 24
    }

    TapHandler {
        onTapped: box.forceActiveFocus()
    }

    Keys.onPressed: (event) => { if (box.field && box.field.keyPressed(event.key, event.text)) event.accepted = true }
}
