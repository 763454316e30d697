pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// The stories row while the stories load: ten shimmering entries, each a round
// picture over a short name bar, sized from the window width.
Row {
    id: row
    readonly property real w: AppShell.width
    objectName: "storyLoading"
    spacing: w / 60
    Repeater {
        model: 10
        Column {
            spacing: row.w / 200
            AppLoading {
                objectName: "storyLoadingPicture"
                width: row.w / 14.8
                height: width
                radius: width / 2
            }
            AppLoading {
                anchors.horizontalCenter: parent.horizontalCenter
                width: row.w / 20.3
                height: row.w / 85.3
                radius: 20
            }
        }
    }
}
