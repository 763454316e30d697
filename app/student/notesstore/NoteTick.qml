import QtQuick
import QtQuick.Controls
import Pexa

// A tick of the notes store's cards. It only reports a click; the card
// decides what it does. A pale tick is drawn chosen and ignores clicks.
AbstractButton {
    id: tick
    readonly property real w: AppShell.width
    property bool ticked: false
    property bool pale: false
    readonly property color tone: pale ? Theme.noteTickPale : Theme.noteTick

    implicitWidth: w / 70
    implicitHeight: implicitWidth
    padding: 0
    display: AbstractButton.IconOnly
    focusPolicy: Qt.TabFocus
    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: ticked
    Accessible.onPressAction: Press.click(tick)
    Keys.onPressed: (event) => Press.key(tick, event)
    background: Rectangle {
        radius: width / 5
        color: tick.ticked ? tick.tone : Theme.background
        border.width: tick.ticked ? 0 : Math.max(1, tick.width / 12)
        border.color: tick.activeFocus ? Theme.noteTick : Theme.fieldBorder
        // The tinted mark, loaded only while ticked.
        AssetImage {
            anchors.fill: parent
            anchors.margins: parent.width / 6
            visible: tick.ticked
            asset: tick.ticked ? "assets/images/tick_mark.svg" : ""
            vector: true
            tint: Theme.textOnPrimary
        }
    }
}
