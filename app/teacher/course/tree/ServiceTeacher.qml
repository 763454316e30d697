pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Course

// A service of a course: name, price and its price with the course, and the count
// of lectures. A tap opens its page; the settings control its sheet.
Tappable {
    id: card
    objectName: "serviceTeacherCard"
    readonly property real w: AppShell.width
    // Given by the list: the service's record map and its place among all the course's entries.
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
                    kind: TeacherCardRules.ServiceCard
                    record: card.record
                    sourceIndex: card.sourceIndex
                }
                Label {
                    objectName: "serviceName"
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
            }
            RowLayout {
                objectName: "priceRow"
                Layout.fillWidth: true
                spacing: card.w / 200
                TeacherPriceBadge {
                    objectName: "priceBadge"
                    text: TeacherCardRules.servicePriceBadge(card.record)
                    textSize: card.textSize
                }
                Label {
                    objectName: "withCourse"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: TeacherCardRules.serviceWithCourse(card.record)
                    elide: Text.ElideRight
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
