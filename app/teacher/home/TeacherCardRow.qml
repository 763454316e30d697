pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// A sideways row of course or active-class cards of the teacher home, five
// placeholders while it loads.
Item {
    id: row
    readonly property real w: AppShell.width
    property bool loading: false
    property bool activeClasses: false
    property real cardWidth: w / 2.05
    property real cardHeight: w / 6.17
    // A list model of the teacher home (its rows carry `record`).
    property var rows: null
    height: cardHeight
    clip: true

    // From the reading side, as the cards.
    CourseTeacherLoading {
        objectName: "rowLoading"
        anchors.left: parent.left
        visible: row.loading
    }
    ListView {
        id: list
        objectName: "cardList"
        visible: !row.loading
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: row.w / 100
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.rows
        delegate: CourseTeacher {
            required property var record
            width: row.cardWidth
            height: row.cardHeight
            isActiveClass: row.activeClasses
            course: row.activeClasses ? ({}) : record
            activeClass: row.activeClasses ? record : ({})
            fromTeacherHome: !row.activeClasses
        }
    }
}
