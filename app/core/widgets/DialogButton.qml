import QtQuick
import QtQuick.Controls
import Pexa

// The filled or outlined button of the shared dialogs.
Button {
    id: button
    Accessible.onPressAction: Press.click(button)
    Keys.onPressed: (event) => Press.key(button, event)
    property color tint: Theme.primary
    property bool outlined: false
    implicitHeight: 44
    font.family: AppShell.fontFamily
    font.pixelSize: 15
    font.bold: true
    contentItem: Label {
        text: button.text
        font: button.font
        color: button.outlined ? button.tint : Theme.textOnPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 10
        color: button.outlined ? Theme.background : button.tint
        border.color: button.tint
        border.width: button.outlined ? 1.5 : 0
        opacity: button.down ? 0.8 : 1
    }
}
