pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.NotesStore

// The head of the courses section, above the course cards (the list's rows):
// the divider band, the header with the selected-notes counter (a blank gap
// while the catalogue loads) and three placeholders while it loads. Nothing
// at all when the catalogue brought no course.
Column {
    id: section
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    readonly property var rows: Registry.find("NotesStoreController")
    readonly property real w: AppShell.width
    readonly property bool loading: store ? store.isLoading : false
    readonly property int count: rows ? rows.courses.count : 0
    objectName: "notesCoursesSection"
    spacing: w / 120
    visible: loading || count > 0

    HomeDivider { objectName: "coursesDivider" }
    Item {
        objectName: "coursesHeader"
        width: parent.width
        height: header.implicitHeight
        RowLayout {
            id: header
            width: parent.width
            visible: !section.loading
            Label {
                objectName: "coursesHeading"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Choose notes you want to buy")
                font.pixelSize: Math.max(13, section.w / 85)
                font.weight: Font.Bold
                color: Theme.textDark
                elide: Text.ElideRight
            }
            Label {
                objectName: "selectedCounter"
                text: (section.store ? section.store.selectedNotes : 0) + " " + Translation.t("selected")
                font.pixelSize: Math.max(12, section.w / 100)
                color: Theme.brand
            }
        }
    }
    Repeater {
        model: section.loading ? 3 : 0
        delegate: NotesCourseLoading { width: section.width }
    }
}
