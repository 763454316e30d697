import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories

// After a live story's free preview: the way to the lecture or the course.
Rectangle {
    id: sheet
    objectName: "subscribeDialog"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property int lectureId: 0
    property int courseId: 0
    property int subCourseId: 0

    width: Math.max(360, w / 3.1)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/subscribe_ic.png"
        }
        Label {
            width: parent.width
            text: Translation.t("You need to subscribe to Course/Lecture to continue viewing")
            color: Theme.textDark
            font.pixelSize: 16
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "goToLecture"
            width: parent.width
            height: 44
            label: Translation.t("Go To Lecture")
            labelSize: 14
            onClicked: Router.toNamed(RouteNames.courseDetails, { id: sheet.courseId, subCourseId: sheet.subCourseId,
                                                                  lectureId: sheet.lectureId })
        }
        AppButton {
            objectName: "goToCourse"
            width: parent.width
            height: 44
            label: Translation.t("Go To Course")
            labelSize: 14
            onClicked: Router.toNamed(RouteNames.courseDetails, { id: sheet.courseId, subCourseId: -1, lectureId: -1 })
        }
    }
}
