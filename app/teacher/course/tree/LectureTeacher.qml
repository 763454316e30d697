pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// A lecture of a term: name, hidden mark, price as sent, duration and notes.
// A tap opens the lecture's page; the settings control its sheet. Its texts
// are plain Text in the card's font: a page shows several and lighter is quicker.
Tappable {
    id: card
    objectName: "lectureTeacherCard"
    readonly property real w: AppShell.width
    // Given by the list: the lecture's record map and its place in the term's lectures.
    property var record: ({})
    property int sourceIndex: -1
    readonly property string name: Translation.name(record.name)
    readonly property real textSize: w / 95

    text: name
    implicitWidth: w / 1.5
    implicitHeight: Constans.isLargeScreen ? w / 8.6 : w / 4.33
    topInset: w / 320
    bottomInset: w / 320
    padding: w / 90
    background: Rectangle {
        radius: 20
        color: Theme.teacherCardGround
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : Theme.teacherCardBorder
    }
    onClicked: TeacherCardRules.openLecture(card.record)

    contentItem: ColumnLayout {
        spacing: card.w / 240
        RowLayout {
            Layout.fillWidth: true
            spacing: card.w / 200
            TeacherCardSettings {
                Layout.preferredWidth: card.w / 60
                Layout.preferredHeight: card.w / 60
                kind: TeacherCardRules.LectureCard
                record: card.record
                sourceIndex: card.sourceIndex
            }
            Text {
                objectName: "lectureName"
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppShell.fontFor(card.name)
                font.weight: Font.Medium
                font.pixelSize: card.w / 85
                color: Theme.text
            }
            AppIcon {
                objectName: "hiddenMark"
                visible: TeacherCardRules.showsHiddenMark(card.record, true)
                Layout.preferredWidth: card.w / 60
                Layout.preferredHeight: card.w / 60
                asset: "assets/images/invisible_course.svg"
                vector: true
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: card.w / 200
            TeacherPriceBadge {
                objectName: "priceBadge"
                text: TeacherCardRules.lecturePriceBadge(card.record)
                textSize: card.textSize
            }
            Item { Layout.fillWidth: true }
            AppIcon {
                Layout.preferredWidth: card.w / 90
                Layout.preferredHeight: card.w / 90
                asset: "assets/images/akar-icons_clock.svg"
                vector: true
            }
            Text {
                objectName: "lectureDuration"
                Layout.maximumWidth: card.w / 10
                text: String(card.record.duration ?? "")
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: card.font.family
                font.pixelSize: card.textSize
                color: Theme.textDarkGrey
            }
            AppIcon {
                Layout.preferredWidth: card.w / 90
                Layout.preferredHeight: card.w / 90
                asset: "assets/images/notesvg.svg"
                vector: true
            }
            Text {
                objectName: "notesCount"
                text: TeacherCardRules.notesText(card.record)
                font.family: card.font.family
                font.pixelSize: card.textSize
                color: Theme.textDarkGrey
            }
        }
    }
}
