import QtQuick
import QtQuick.Controls
import Pexa

// A tap target of the chat: reached by Tab, acts on a click, Space, Return and
// the accessible Press action alike; `text` names it and is not drawn.
AbstractButton {
    id: button
    signal activated()

    padding: 0
    focusPolicy: Qt.TabFocus
    display: AbstractButton.IconOnly
    Accessible.name: text
    Accessible.onPressAction: button.activated()
    Keys.onReturnPressed: button.activated()
    Keys.onEnterPressed: button.activated()
    onClicked: button.activated()
    background: Rectangle {
        color: "transparent"
        radius: 4
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.chatPinned
    }
}
