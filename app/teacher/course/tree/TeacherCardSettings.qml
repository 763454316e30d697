import QtQuick
import Pexa
import Pexa.Teacher.Course

// The settings control of a teacher card: a target of its own, so a tap on it is no tap on the card.
IconButton {
    id: control
    objectName: "cardSettings"
    property int kind: TeacherCardRules.CourseCard
    property var record: ({})
    property int sourceIndex: -1
    property bool inCurrentCourses: false
    text: Translation.t("Settings")
    asset: "assets/images/settingsTeacher.svg"
    vector: true
    onClicked: TeacherCardRules.openSettings(control.kind, control.record, control.sourceIndex, control.inCurrentCourses)
}
