import QtQuick
import Pexa

// The advertisements strip while it loads: one white box in a bordered panel.
Rectangle {
    id: view
    objectName: "homeAdsLoading"
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    height: panel.height + w / 80
    color: Theme.pageGround
    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: box.width + view.w / 80
        height: box.height + view.w / 80
        radius: 15
        color: Theme.background
        border.color: Theme.adsPanelBorder
        AppLoading {
            id: box
            anchors.centerIn: parent
            width: view.w / 1.18
            height: view.w / 2.96
            radius: 15
            baseColor: Theme.background
        }
    }
}
