pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// The packages section while it loads: divider, header and five card boxes.
Column {
    id: view
    objectName: "packageLoading"
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    HomeDivider {}
    Rectangle {
        width: parent.width
        height: column.height + view.w / 80
        radius: 6
        color: Theme.background
        Column {
            id: column
            x: view.w / 80
            y: view.w / 160
            width: parent.width - 2 * x
            spacing: view.w / 160
            TitleWidget {
                width: parent.width
                title: "Packages"
                isPackages: true
                isLoading: true
                fromHome: true
                showSeeAll: false
            }
            Row {
                width: parent.width
                spacing: view.w / 100
                Repeater {
                    model: 5
                    delegate: AppLoading { width: view.w / 3.97; height: view.w / 4.84; radius: 20 }
                }
            }
        }
    }
}
