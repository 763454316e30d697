pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// A term of a course: name, attendance, price with its discount, and the count of
// lectures. A tap opens the term's page; the settings control its sheet.
Tappable {
    id: card
    objectName: "subCourseTeacherCard"
    readonly property real w: AppShell.width
    // Given by the list: the term's record map and its place among all the course's entries.
    property var record: ({})
    property int sourceIndex: -1
    readonly property string name: Translation.name(record.name)
    readonly property real textSize: w / 95

    text: name
    implicitWidth: w / 1.5
    implicitHeight: w / 9.5
    topInset: w / 320
    bottomInset: w / 320
    padding: w / 90
    background: Rectangle {
        radius: 20
        color: Theme.teacherCardGround
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : Theme.teacherCardBorder
    }
    onClicked: TeacherCardRules.openSubCourse(card.record)

    contentItem: RowLayout {
        spacing: card.w / 120
        ColumnLayout {
            Layout.fillWidth: true
            spacing: card.w / 240
            RowLayout {
                Layout.fillWidth: true
                spacing: card.w / 200
                TeacherCardSettings {
                    Layout.preferredWidth: card.w / 60
                    Layout.preferredHeight: card.w / 60
                    kind: TeacherCardRules.SubCourseCard
                    record: card.record
                    sourceIndex: card.sourceIndex
                }
                Label {
                    objectName: "subCourseName"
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
                Label {
                    objectName: "attendanceLabel"
                    text: TeacherCardRules.attendanceText(card.record)
                    font.pixelSize: card.textSize
                    color: Theme.teacherCardMuted
                }
            }
            // The badge, the struck price and the percentage read left to right in both languages.
            Row {
                objectName: "priceRow"
                spacing: card.w / 200
                LayoutMirroring.enabled: false
                Layout.alignment: Qt.AlignLeft // the start: the layout mirrors it
                TeacherPriceBadge {
                    objectName: "priceBadge"
                    text: TeacherCardRules.subCoursePriceBadge(card.record)
                    textSize: card.textSize
                }
                Label {
                    objectName: "oldPrice"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: TeacherCardRules.subCourseShowsDiscount(card.record)
                    text: TeacherCardRules.subCourseOldPrice(card.record)
                    font.strikeout: true
                    font.pixelSize: card.textSize
                    color: Theme.teacherCardMuted
                }
                Label {
                    objectName: "discountPercent"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: TeacherCardRules.subCourseShowsDiscount(card.record)
                    text: "\u200E" + TeacherCardRules.discountText(card.record)
                    font.pixelSize: card.textSize
                    color: Theme.teacherPrice
                }
            }
        }
        TeacherLecturesCount {
            record: card.record
        }
    }
}
