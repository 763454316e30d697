import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// One found course of the teacher: its picture, name and category; a tap opens its page.
Tappable {
    id: card
    objectName: "searchTeacherCourse"
    readonly property real w: AppShell.width
    property var course: ({})
    readonly property string name: Translation.name(course.name)
    readonly property string category: Translation.name(course.second_category_name)
    readonly property string picture: course.media && course.media.length > 0 ? String(course.media[0].url ?? "") : ""

    text: name
    implicitHeight: w / 16
    padding: w / 160
    background: Rectangle {
        radius: 10
        color: Theme.background
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : Theme.cardBorder
    }
    onClicked: TeacherCardRules.openFound(card.course, TeacherCardRules.CourseCard)

    contentItem: Row {
        spacing: card.w / 120
        Item {
            objectName: "searchCoursePicture"
            height: card.availableHeight
            width: height * 1.5
            MyCachedNetworkImage {
                visible: card.picture !== ""
                anchors.fill: parent
                source: card.picture
            }
            // Without a picture, the one a picture that failed shows.
            Image {
                visible: card.picture === ""
                anchors.fill: parent
                source: visible ? "qrc:/assets/images/error_image.jpg" : ""
                fillMode: Image.PreserveAspectCrop
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: card.availableWidth - card.availableHeight * 1.5 - card.w / 120
            spacing: card.w / 300
            Label {
                objectName: "searchCourseName"
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.family: AppShell.fontFor(card.name)
                font.weight: Font.Bold
                font.pixelSize: card.w / 90
                color: Theme.text
            }
            CategoryLine {
                width: parent.width
                text: card.category
            }
        }
    }
}
