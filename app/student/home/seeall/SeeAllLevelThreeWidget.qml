import QtQuick
import Pexa
import Pexa.Student.Home

// The see-all page's subject strip: always shown, without animation or search row.
Rectangle {
    id: strip
    property SeeAllState seeAll: null
    readonly property real w: AppShell.width
    objectName: "seeAllSubjects"
    height: subjects.implicitHeight
    color: Theme.background
    SubjectStrip {
        id: subjects
        width: parent.width
        height: implicitHeight
        seeAll: strip.seeAll
    }
}
