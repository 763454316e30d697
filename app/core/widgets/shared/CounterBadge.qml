import QtQuick
import QtQuick.Controls
import Pexa

// The red counter over an icon's top right corner; hidden at 0 unless always shown.
Rectangle {
    id: badge
    readonly property real w: AppShell.width
    property int count: 0
    property bool alwaysShown: false
    property real textSize: w / 160
    // A sibling icon: the badge sits 6 above and 10 beyond its top right corner.
    property Item icon: null
    x: icon ? icon.x + icon.width + 10 - width : 0
    y: icon ? icon.y - 6 : 0
    visible: alwaysShown || count > 0
    width: w / 64
    height: w / 85.3
    radius: 30
    color: Theme.badge
    border.color: Theme.background
    border.width: 1
    Label {
        anchors.centerIn: parent
        text: badge.count
        color: Theme.textOnPrimary
        font.pixelSize: badge.textSize
    }
}
