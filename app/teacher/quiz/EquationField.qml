import QtQuick
import QtQuick.Controls
import Pexa

// The "Equation" field: a typable TeX line with the sigma control at its end,
// which opens the formula sheet. Formulas read left to right in both languages.
Column {
    id: field
    property string equation: ""
    // Names the controls for the screen reader and the tests.
    property string name: "equation"
    signal open()
    signal edited(string text)
    spacing: 6

    Label {
        objectName: field.name + "Label"
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: Translation.t("Equation")
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: Theme.textDark
    }
    Rectangle {
        width: parent.width
        height: 48
        radius: 12
        color: Theme.background
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.brand : Theme.fieldBorder
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        TextField {
            id: input
            objectName: field.name + "Input"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: sigma.left
            anchors.verticalCenter: parent.verticalCenter
            text: field.equation
            placeholderText: Translation.t("Equation")
            Accessible.name: Translation.t("Equation")
            font.pixelSize: 16
            color: Theme.text
            background: null
            onTextEdited: field.edited(text)
        }
        IconButton {
            id: sigma
            objectName: field.name + "InsertMath"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            asset: "assets/images/sigma.svg"
            vector: true
            text: Translation.t("Insert Math")
            onClicked: field.open()
        }
    }
}
