import QtQuick
import Pexa
import Pexa.Student.NotesStore

// Above the course cards of the store's list: the packages, then the head of
// the courses. Its own file: Qt 6.4 builds no header declared in a file under
// `pragma ComponentBehavior: Bound`.
Column {
    id: header
    readonly property real w: AppShell.width
    objectName: "notesStoreListHeader"
    spacing: w / 120
    topPadding: w / 120
    bottomPadding: w / 120
    NotesPackagesSection { width: header.width }
    NotesCoursesSection { width: header.width }
}
