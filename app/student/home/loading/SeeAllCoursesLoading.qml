pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// A column of course-card boxes; `count` of them.
Column {
    id: view
    objectName: "seeAllCoursesLoading"
    readonly property real w: AppShell.width
    property int count: 3
    spacing: w / 80
    Repeater {
        model: view.count
        delegate: AppLoading {
            objectName: "seeAllCourseBox"
            width: Constans.isLargeWidth(view.w) ? view.w / 2.1 : view.w / 1.08
            height: Constans.isLargeWidth(view.w) ? view.w / 2.7 : view.w / 1.6
            radius: 20
        }
    }
}
