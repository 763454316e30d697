pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// The story strip while it loads: ten round boxes over short bars.
Row {
    id: view
    objectName: "storyLoading"
    readonly property real w: AppShell.width
    spacing: w / 80
    Repeater {
        model: 10
        delegate: Column {
            spacing: view.w / 200
            AppLoading { width: view.w / 14.8; height: width; radius: width / 2 }
            AppLoading {
                anchors.horizontalCenter: parent.horizontalCenter
                width: view.w / 20.3
                height: view.w / 85.3
                radius: 20
            }
        }
    }
}
