pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Student.NotesStore

// The "Notes Packages" title and the package cards: two placeholders while the
// catalogue loads, nothing at all when it brought no package.
Column {
    id: section
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    // The same controller for its row models (RecordListModel has no QML type of its own).
    readonly property var rows: Registry.find("NotesStoreController")
    readonly property real w: AppShell.width
    readonly property bool loading: store ? store.isLoading : false
    readonly property int count: rows ? rows.packages.count : 0
    // Two cards a row on a large screen.
    readonly property int columns: Constans.isLargeScreen ? 2 : 1
    readonly property real cardWidth: (width - (columns - 1) * spacing) / columns
    objectName: "notesPackagesSection"
    spacing: w / 120
    visible: loading || count > 0

    function toggle(record) {
        if (record.in_cart === 1)
            store.remove(record.id, NotesStoreController.PackageKind, 0)
        else
            store.add(record.id, NotesStoreController.PackageKind, 0)
    }

    TitleWidget {
        objectName: "notesPackagesTitle"
        width: parent.width
        title: "Notes Packages"
        isCourse: false
        fromHome: true
        showSeeAll: false
        seeAll: false
        description: ""
    }
    Flow {
        objectName: "packagePlaceholders"
        visible: section.loading
        width: parent.width
        spacing: section.spacing
        Repeater {
            model: section.loading ? 2 : 0
            delegate: NotesPackageLoading { width: section.cardWidth }
        }
    }
    Flow {
        objectName: "packageCards"
        visible: !section.loading
        width: parent.width
        spacing: section.spacing
        Repeater {
            model: section.rows ? section.rows.packages : null
            delegate: NotesPackageWidget {
                required property var record
                required property int index
                objectName: "package" + index
                width: section.cardWidth
                notesPackage: record
                onTap: section.store.openPackageDetails(record)
                onSelect: section.toggle(record)
            }
        }
    }
}
