import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// One found sub-course or lecture of the teacher: its name, a sub-course's
// description (a lecture has none) and its category; a tap opens its page.
Tappable {
    id: card
    objectName: isLecture ? "foundLecture" : "foundSubCourse"
    readonly property real w: AppShell.width
    property var record: ({})
    property bool isLecture: false
    readonly property string name: Translation.name(record.name)
    readonly property string description: isLecture ? "" : Translation.name(record.description)
    readonly property string category: record.second_category_id !== undefined && record.second_category_id !== null
                                       ? String(record.second_category_id) : ""

    text: name
    implicitHeight: w / 15
    padding: w / 160
    background: Rectangle {
        radius: 10
        color: Theme.background
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.brand : Theme.cardBorder
    }
    onClicked: TeacherCardRules.openFound(card.record, card.isLecture ? TeacherCardRules.LectureCard
                                                                      : TeacherCardRules.SubCourseCard)

    contentItem: Column {
        spacing: card.w / 400
        Label {
            objectName: "foundName"
            width: parent.width
            text: card.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: AppShell.fontFor(card.name)
            font.weight: Font.DemiBold
            font.pixelSize: card.w / 95
            color: Theme.text
        }
        Label {
            objectName: "foundDescription"
            width: parent.width
            // An empty line for a lecture keeps the cards one height.
            text: card.description === "" ? " " : card.description
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font.family: AppShell.fontFor(card.description)
            font.weight: Font.Light
            font.pixelSize: card.w / 110
            color: Theme.text
        }
        CategoryLine {
            width: parent.width
            text: card.category
        }
    }
}
