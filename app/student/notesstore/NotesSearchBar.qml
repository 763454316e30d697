import QtQuick
import Pexa
import Pexa.Student.Home
import Pexa.Student.Search
import Pexa.Student.NotesStore

// The store's level bar (the home's bar over the store's panel flags and
// taps) and, under it, the store's panel. The search it opens is the shared
// search controller's, registered here when none is.
Column {
    id: bar
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    readonly property real w: AppShell.width
    objectName: "notesSearchBar"
    spacing: w / 160
    topPadding: w / 160
    bottomPadding: w / 160
    Component.onCompleted: SearchControllers.ensure()

    SearchBar {
        objectName: "notesLevelBar"
        x: bar.w / 80
        width: bar.width - 2 * x
        owner: bar.store
        searchAsset: "assets/images/search_icon.svg"
    }
    NotesLevelThreeWidget {
        x: bar.w / 80
        width: bar.width - 2 * x
    }
}
