import QtQuick
import Pexa
import Pexa.Student.Home
import Pexa.Student.NotesStore

// The store's slide-down panel: the home's panel over the store's flags, its
// search row closing the store's panel, its subjects reloading the store.
// It enters fast and eases out.
LevelThreeWidget {
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    objectName: "notesLevelPanel"
    owner: store
    levelPanel: store ? store.levelPanel : null
    fromNotes: true
    searchAsset: "assets/images/search_icon.svg"
    easingType: Easing.OutCubic
}
