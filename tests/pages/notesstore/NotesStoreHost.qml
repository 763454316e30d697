pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.NotesStore

// The notes store's cards over its controller, with the root view's
// direction, font and overlay layer: the packages, then the courses.
Control {
    id: host
    objectName: "notesStoreHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    // The same controller for its row models (RecordListModel has no QML type of its own).
    readonly property var rows: Registry.find("NotesStoreController")

    function toggle(record, kind) {
        if (record.in_cart === 1)
            store.remove(record.id, kind, 0)
        else
            store.add(record.id, kind, 0)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }
    Flickable {
        id: list
        objectName: "storeList"
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: cards.height
        clip: true
        Column {
            id: cards
            width: list.width
            spacing: 12
            Repeater {
                model: host.rows ? host.rows.packages : null
                delegate: NotesPackageWidget {
                    required property var record
                    required property int index
                    objectName: "package" + index
                    width: cards.width
                    notesPackage: record
                    onTap: host.store.openPackageDetails(record)
                    onSelect: host.toggle(record, NotesStoreController.PackageKind)
                }
            }
            Repeater {
                model: host.rows ? host.rows.courses : null
                delegate: NotesCourseWidget {
                    required property var record
                    required property var notesInCartWithCourse
                    required property int index
                    objectName: "course" + index
                    width: cards.width
                    course: record
                    inCartWithCourse: notesInCartWithCourse
                    onToggleCourse: host.toggle(record, NotesStoreController.CourseKind)
                    onAddNote: (noteId, itemType, courseId) => host.store.add(noteId, itemType, courseId)
                    onRemoveNote: (noteId, itemType, courseId) => host.store.remove(noteId, itemType, courseId)
                }
            }
        }
    }
    OverlayHost {}
}
