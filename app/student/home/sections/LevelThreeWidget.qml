import QtQuick
import Pexa
import Pexa.Student.Home

// The panel below the level bar: the search row or the subjects, faded and
// slid in over 200 ms; the same panel shows both, so a switch does not animate.
// Its flags are the owner's: the home's own panel, or the notes store's
// (`fromNotes`: a subject picked there reloads the store too).
Item {
    id: panel
    property int filterType: 0
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    property var owner: home
    // The LevelPanel the search row closes; the home's when null.
    property QtObject levelPanel: null
    property bool fromNotes: false
    property string searchAsset: "assets/images/search.svg"
    property int easingType: Easing.Linear
    readonly property real w: AppShell.width
    readonly property bool open: owner ? (owner.showThirdLevel || owner.showSearchBar) : false
    readonly property bool searching: owner ? owner.showSearchBar : false
    readonly property real progress: owner && owner.panelShown ? 1 : 0
    objectName: "levelPanel"
    visible: open
    height: open ? content.height : 0
    clip: true
    Component.onCompleted: if (owner) owner.attachPanel()

    Item {
        id: content
        width: panel.width
        height: panel.searching ? searchRow.height : subjects.implicitHeight
        opacity: shown
        y: (shown - 1) * height
        property real shown: panel.progress
        Behavior on shown { NumberAnimation { duration: 200; easing.type: panel.easingType } }
        Loader {
            id: searchRow
            objectName: "panelSearchRow"
            active: panel.searching
            width: parent.width
            height: active ? panel.w / 22 : 0
            // The row is the search feature's (a page part it offers).
            source: PageParts.source("levelSearchRow")
        }
        // The row's properties by name: its file is the search feature's.
        Binding { target: searchRow.item; property: "levelPanel"; value: panel.levelPanel; when: searchRow.item !== null }
        Binding { target: searchRow.item; property: "searchAsset"; value: panel.searchAsset; when: searchRow.item !== null }
        SubjectStrip {
            id: subjects
            fromNotes: panel.fromNotes
            visible: !panel.searching
            width: parent.width
            height: implicitHeight
        }
    }
}
