import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// "Attendance Sessions :": the attendance options of a bought course.
Rectangle {
    id: block
    objectName: "attendanceSessions"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    // The course state's attendance options, in its order.
    property var attendanceOptions: []
    // An upgrade's checkout page closed: the course page starts again.
    signal upgraded()

    width: Math.min(parent ? parent.width : w / 1.84, w / 1.84)
    height: column.implicitHeight + w / 40
    radius: w / 80
    color: Theme.background
    border.color: Theme.blockLine

    Column {
        id: column
        x: block.w / 80
        y: block.w / 80
        width: block.width - block.w / 40
        spacing: block.w / 128
        Label {
            objectName: "sessionsHeading"
            text: Translation.t("Attendance Sessions") + " : "
            color: Theme.text
            font.family: Constans.getFont()
            font.pixelSize: block.w / 80
            font.weight: Font.Bold
        }
        Rectangle { width: parent.width; height: 1; color: Theme.blockLine }
        Repeater {
            model: block.attendanceOptions
            delegate: AttendanceWidget {
                required property var modelData
                required property int index
                width: column.width
                option: modelData
                optionIndex: index
                optionsCount: block.attendanceOptions.length
                onUpgraded: block.upgraded()
            }
        }
    }
}
