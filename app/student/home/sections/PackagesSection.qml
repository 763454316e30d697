pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Student.Home

// The packages of the home feed: a placeholder while the home loads, hidden
// while the tree loads, a divider above when the level has several subjects.
Column {
    id: section
    // The home's package rows (a RecordList); a countdown tick changes one row's role in place.
    property var packages: null
    property bool homeLoading: true
    property bool sectionsLoading: true
    property bool divider: false
    readonly property real w: AppShell.width
    readonly property bool shown: !homeLoading && !sectionsLoading && packages !== null && packages.count > 0
    objectName: "packagesSection"
    visible: homeLoading || shown
    spacing: w / 160
    PackageLoading {
        objectName: "packagesLoading"
        visible: section.homeLoading
        width: section.width
    }
    HomeDivider { objectName: "packagesDivider"; visible: section.shown && section.divider }
    Rectangle {
        visible: section.shown
        x: section.w / 80
        width: section.width - 2 * x
        height: visible ? inner.height + section.w / 80 : 0
        radius: 6
        color: Theme.background
        Column {
            id: inner
            x: section.w / 160
            y: section.w / 160
            width: parent.width - 2 * x
            spacing: section.w / 160
            TitleWidget {
                width: parent.width
                title: "Packages"
                fromHome: true
                isPackages: true
                isCourse: false
            }
            ListView {
                objectName: "packageRow"
                width: parent.width
                height: section.w / 5.2
                orientation: ListView.Horizontal
                spacing: section.w / 100
                clip: true
                model: section.packages
                delegate: PackageRow {
                    rows: section.packages
                    fromHome: true
                }
            }
        }
    }
}
