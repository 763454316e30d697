pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// "Attendance Sessions :": the attendance options of a bought course.
Rectangle {
    id: sessions
    objectName: "attendanceSessions"
    readonly property real w: AppShell.width
    // The course controller, untyped for its list model (RecordListModel has no QML type of its own).
    readonly property var course: Registry.find("CourseController")
    // The course state's attendance options, in its order.
    readonly property var rows: course ? course.attendanceRows : null
    // An upgrade's checkout page closed: the course page starts again.
    signal upgraded()

    width: Math.min(parent ? parent.width : w / 1.84, w / 1.84)
    height: column.implicitHeight + w / 40
    radius: w / 80
    color: Theme.background
    border.color: Theme.contentLine

    Column {
        id: column
        x: sessions.w / 80
        y: sessions.w / 80
        width: sessions.width - sessions.w / 40
        spacing: sessions.w / 128
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            objectName: "sessionsHeading"
            text: Translation.t("Attendance Sessions") + " : "
            color: Theme.text
            font.pixelSize: sessions.w / 80
            font.weight: Font.Bold
        }
        Rectangle { width: parent.width; height: 1; color: Theme.contentLine }
        Repeater {
            model: sessions.rows
            delegate: AttendanceWidget {
                width: column.width
                optionsCount: sessions.rows ? sessions.rows.count : 0
                onUpgraded: sessions.upgraded()
            }
        }
    }
}
