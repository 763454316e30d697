pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// A row of teacher cards while they load: five shimmering blocks of a card's size.
Row {
    id: row
    objectName: "courseTeacherLoading"
    readonly property real w: AppShell.width
    readonly property real cardWidth: Constans.isLargeScreen ? w / 2.05 : w / 1.28
    readonly property real cardHeight: Constans.isLargeScreen ? w / 6.17 : w / 3.8
    spacing: w / 100
    Repeater {
        model: 5
        AppLoading {
            width: row.cardWidth
            height: row.cardHeight
            radius: 20
        }
    }
}
