import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// One course of the profile: its first picture, its name and its institute; a
// tap opens the teacher's course page.
Tappable {
    id: card
    objectName: "currentCourseCard"
    required property var record
    property TeacherDetailsState pageState: null
    readonly property real w: AppShell.width
    readonly property var media: record.media || []
    readonly property string courseName: Translation.name(record.name)
    readonly property string categoryName: Translation.name(record.second_category_name)
    readonly property real pad: w / 160
    width: w / 2.97
    height: content.implicitHeight + 2 * pad
    text: courseName
    onClicked: pageState.openCourse(record)

    background: Rectangle {
        color: Theme.background
        radius: 15
        border.width: 1
        border.color: Theme.cardBorder
    }

    Column {
        id: content
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.w / 200
        AppImage {
            objectName: "coursePicture"
            visible: card.media.length > 0
            width: parent.width
            height: card.w / 5
            radius: 15
            source: card.media.length > 0 ? (card.media[0].url || "") : ""
        }
        Label {
            objectName: "courseName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: card.courseName
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: Constans.isLargeScreen ? card.w / 90 : card.w / 28
            font.weight: Font.Bold
            font.family: AppShell.fontFor(text)
            color: Theme.textDark
        }
        Row {
            width: parent.width
            spacing: card.w / 200
            AppIcon {
                width: Constans.isLargeScreen ? card.w / 100 : card.w / 30
                height: width
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/images/fa-solid_university.svg"
                vector: true
            }
            Label {
                objectName: "courseCategory"
                width: parent.width - parent.spacing - (Constans.isLargeScreen ? card.w / 100 : card.w / 30)
                horizontalAlignment: Text.AlignLeft
                text: card.categoryName
                elide: Text.ElideRight
                font.pixelSize: Constans.isLargeScreen ? card.w / 110 : card.w / 32
                font.family: AppShell.fontFor(text)
                color: Theme.muted
            }
        }
    }
}
