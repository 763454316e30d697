pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The notification history while it loads: seven boxes in a white panel.
Rectangle {
    id: view
    objectName: "notificationsLoading"
    readonly property real w: AppShell.width
    color: Theme.pageGround
    Rectangle {
        anchors.fill: parent
        anchors.margins: view.w / 64
        radius: 12
        color: Theme.background
        clip: true
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: view.w / 80
            spacing: view.w / 100
            Repeater {
                model: 7
                delegate: AppLoading { width: view.w / 1.1; height: view.w / 9.5; radius: 20 }
            }
        }
    }
}
