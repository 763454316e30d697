import QtQuick
import QtQuick.Controls
import Pexa

// One box of the session editor: its value, or its name while it has none,
// with a down arrow; a tap, Space or Return opens its picker.
Tappable {
    id: box
    property string value: ""
    property string placeholder: ""
    // Digits and times read left to right in both languages.
    property bool leftToRight: true
    text: placeholder
    Accessible.description: value
    implicitHeight: 48

    background: Rectangle {
        radius: 12
        color: Theme.background
        border.width: box.activeFocus ? 2 : 1
        border.color: box.activeFocus ? Theme.brand : Theme.fieldBorder
    }

    Label {
        objectName: "boxValue"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        text: box.value !== "" ? box.value : box.placeholder
        font.pixelSize: 16
        font.family: AppShell.fontFor(text)
        color: box.value !== "" ? Theme.text : Theme.muted
    }
    AppIcon {
        id: arrow
        width: 18
        height: 18
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        asset: "assets/images/arrow_below.svg"
        vector: true
    }
}
