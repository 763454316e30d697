import QtQuick
import Pexa
import Pexa.Student.Home

// The panel below the level bar: the search row or the subjects, faded and
// slid in over 200 ms; the same panel shows both, so a switch does not animate.
Item {
    id: panel
    property int filterType: 0
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property real w: AppShell.width
    readonly property bool open: home ? (home.showThirdLevel || home.showSearchBar) : false
    readonly property bool searching: home ? home.showSearchBar : false
    readonly property real progress: home && home.panelShown ? 1 : 0
    objectName: "levelPanel"
    visible: open
    height: open ? content.height : 0
    clip: true
    Component.onCompleted: if (home) home.attachPanel()

    Item {
        id: content
        width: panel.width
        height: panel.searching ? searchRow.height : subjects.implicitHeight
        opacity: shown
        y: (shown - 1) * height
        property real shown: panel.progress
        Behavior on shown { NumberAnimation { duration: 200; easing.type: Easing.Linear } }
        Loader {
            id: searchRow
            objectName: "panelSearchRow"
            active: panel.searching
            width: parent.width
            height: active ? panel.w / 22 : 0
            // The row is the search feature's (a page part it offers).
            source: PageParts.source("levelSearchRow")
        }
        SubjectStrip {
            id: subjects
            visible: !panel.searching
            width: parent.width
            height: implicitHeight
        }
    }
}
