import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// The end column of the term and service cards: the hidden mark, the number of lectures and its word.
ColumnLayout {
    id: end
    readonly property real w: AppShell.width
    property var record: ({})
    spacing: 0
    Layout.alignment: Qt.AlignVCenter
    AppIcon {
        objectName: "hiddenMark"
        visible: TeacherCardRules.showsHiddenMark(end.record, true)
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: end.w / 60
        Layout.preferredHeight: end.w / 60
        Layout.bottomMargin: visible ? 2 : 0
        asset: "assets/images/invisible_course.svg"
        vector: true
    }
    Label {
        objectName: "lecturesCount"
        Layout.alignment: Qt.AlignHCenter
        text: TeacherCardRules.lecturesCount(end.record)
        font.weight: Font.Bold
        font.pixelSize: end.w / 85
        color: Theme.text
    }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: Translation.t("lectures")
        font.pixelSize: end.w / 110
        color: Theme.teacherCardMuted
    }
}
