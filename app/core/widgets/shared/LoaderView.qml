pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The full loading animation, centred at the top of a box as tall as the window.
// Named apart from QtQuick's Loader, which a "Loader" type in this module would hide.
Item {
    id: view
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    implicitWidth: w
    implicitHeight: h

    Item {
        id: box
        objectName: "loaderBox"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Constans.isLargeScreen ? view.w / 2 : view.w
        height: Constans.isLargeScreen ? view.h / 8 : view.h / 4

        Row {
            anchors.centerIn: parent
            spacing: box.height / 6
            Repeater {
                model: 3
                Rectangle {
                    id: dot
                    required property int index
                    width: box.height / 4
                    height: width
                    radius: width / 2
                    color: index === 1 ? Theme.primary : Theme.brand
                    SequentialAnimation on opacity {
                        loops: Animation.Infinite
                        running: view.visible
                        PauseAnimation { duration: dot.index * 200 }
                        NumberAnimation { from: 0.25; to: 1; duration: 400 }
                        NumberAnimation { from: 1; to: 0.25; duration: 400 }
                        PauseAnimation { duration: (2 - dot.index) * 200 }
                    }
                }
            }
        }
    }
}
