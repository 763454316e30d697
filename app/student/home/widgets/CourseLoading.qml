pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The courses section while the home payload loads: the header and five card boxes.
Rectangle {
    id: view
    objectName: "courseLoading"
    readonly property real w: AppShell.width
    property int boxes: 5
    property string title: "Courses"
    property real boxWidth: w / 3.97
    property real boxHeight: w / 4.84
    width: parent ? parent.width : w
    height: column.height + w / 80
    radius: 10
    color: Theme.background
    Column {
        id: column
        y: view.w / 160
        x: view.w / 80
        width: parent.width - 2 * x
        spacing: view.w / 160
        TitleWidget {
            width: parent.width
            title: view.title
            isLoading: true
            fromHome: true
            showSeeAll: false
        }
        Row {
            width: parent.width
            spacing: view.w / 100
            Repeater {
                model: view.boxes
                delegate: AppLoading {
                    width: view.boxWidth
                    height: view.boxHeight
                    radius: 20
                }
            }
        }
    }
}
