import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search

// A level panel's search row (the home's, or the LevelPanel given: the notes
// store's): the button searches (also an empty text), a submit searches a
// non-empty text; both open the search page. Made anew each time the row
// opens, it starts empty. A click or a key in the field keeps it up.
Row {
    id: row
    property QtObject levelPanel: null
    property string searchAsset: "assets/images/search.svg"
    // The first view that needs it registers it; later ones share it.
    readonly property SearchController controller: {
        SearchControllers.ensure()
        return Registry.find("SearchController") as SearchController
    }
    readonly property real w: AppShell.width
    objectName: "levelSearchRow"
    spacing: w / 160
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    RoundButton {
        id: panelSearchButton
        Accessible.onPressAction: Press.click(panelSearchButton)
        Keys.onPressed: (event) => Press.key(panelSearchButton, event)
        objectName: "panelSearchButton"
        width: row.height
        height: row.height
        radius: 10
        display: AbstractButton.IconOnly
        text: Translation.t("Search")
        Accessible.name: text
        icon.source: "qrc:/" + row.searchAsset
        icon.color: Theme.brand
        icon.width: height / 2
        icon.height: height / 2
        background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.cardBorder }
        onClicked: row.controller.searchFromPanel(false, row.levelPanel)
    }
    SearchField {
        objectName: "panelSearchField"
        width: row.width - row.height - row.spacing
        height: row.height
        controller: row.controller
        live: false
        onSubmittedText: row.controller.searchFromPanel(true, row.levelPanel)
        onTextEdited: row.controller.panelInUse(row.levelPanel)
        onPressed: row.controller.panelInUse(row.levelPanel)
        Component.onCompleted: {
            row.controller.rowMade()
            forceActiveFocus()
        }
    }
}
