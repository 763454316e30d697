import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.NotesStore

// Under the course cards: the spinner while the next page loads, the end once
// the last page came (until the next refresh), or a failed page with its
// retry. Its own file for the reason NotesStoreListHeader gives.
Item {
    id: footer
    readonly property real w: AppShell.width
    readonly property var rows: Registry.find("NotesStoreController")
    readonly property var courses: rows ? rows.courses : null
    readonly property bool failed: courses !== null && courses.error !== ""
    readonly property bool more: courses !== null && courses.loading && courses.count > 0
    readonly property bool ended: courses !== null && !failed && courses.atEnd && courses.count > 0
    objectName: "notesStoreListFooter"
    height: failed ? failure.implicitHeight + w / 40 : w / 20

    BusyIndicator {
        objectName: "moreCourses"
        anchors.centerIn: parent
        width: 40
        height: 40
        running: footer.more
        visible: running
        palette.dark: Theme.primary
    }
    Label {
        objectName: "noMoreCourses"
        anchors.centerIn: parent
        visible: footer.ended
        text: Translation.t("No more courses")
        color: Theme.muted
        font.pixelSize: Math.max(11, footer.w / 110)
    }
    LoadFailureStrip {
        id: failure
        objectName: "coursesFailed"
        visible: footer.failed
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        text: Translation.t("The courses could not be loaded")
        onRetry: footer.courses.retry()
    }
}
