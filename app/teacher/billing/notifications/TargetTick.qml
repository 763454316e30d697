import QtQuick
import QtQuick.Controls
import Pexa

// One target level's tick box; the page passes the level's flag and acts on a toggle.
CheckBox {
    id: tick
    property bool ticked: false
    signal tickToggled(bool on)

    width: parent ? parent.width : implicitWidth
    checked: ticked
    font.pixelSize: 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.onPressAction: Press.click(tick)
    Keys.onPressed: (event) => Press.key(tick, event)
    onToggled: {
        tick.tickToggled(checked)
        checked = Qt.binding(() => tick.ticked)
    }
}
