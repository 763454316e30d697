import QtQuick
import Pexa

// The home's search box: a white box holding the level bar.
Rectangle {
    id: holder
    readonly property real w: AppShell.width
    objectName: "homeSearchWidget"
    height: levelBar.height + w / 80
    radius: 10
    color: Theme.background
    SearchBar {
        id: levelBar
        x: holder.w / 80
        width: holder.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
    }
}
