import QtQuick
import Pexa
import Pexa.Student.Course

// Test-only lecture page of lecture 901 in the root view: its tab section, whose
// quiz cards open the quizzes.
Item {
    id: page
    objectName: "quizLectureHost"
    readonly property real w: AppShell.width

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }
    Flickable {
        anchors.fill: parent
        contentHeight: tabs.implicitHeight + page.w / 40
        clip: true
        WindowsLectureTabsSection {
            id: tabs
            objectName: "quizLectureTabs"
            anchors.horizontalCenter: parent.horizontalCenter
            y: page.w / 80
            width: page.w / 2.2
            lectureId: 901
        }
    }
}
