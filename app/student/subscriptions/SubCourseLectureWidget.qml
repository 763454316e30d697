import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Catalogue
import Pexa.Student.Subscriptions

// A bought or found sub-course, service or lecture: its name, its course (and
// sub-course), the teacher and the university; a tap opens the course page there.
Tappable {
    id: card
    objectName: "subCourseLectureRow"
    readonly property real w: AppShell.width
    // The list model the card's row is in, and the row: a tap hands on its record.
    property var rows: null
    property int row: -1
    // The roles the card shows (LectureResultRow hands them over).
    property var name: null
    property var courseName: null
    property var subCourseName: null
    property string teacherFirstName: ""
    property string teacherLastName: ""
    property string teacherImage: ""
    property var secondCategoryName: null
    // Locked or blocked.
    property bool closed: false
    property bool fromSubscription: false
    property bool fromSearch: false
    property bool isLecture: false
    readonly property SubscriptionsController subscriptions: Registry.isRegistered("SubscriptionsController")
        ? Registry.find("SubscriptionsController") as SubscriptionsController : null
    readonly property string courseLine: {
        const course = CourseCardRules.shortCourseName(Translation.name(courseName))
        return isLecture ? course + " - " + Translation.name(subCourseName) : course
    }
    readonly property string teacher: (teacherFirstName + " " + teacherLastName).trim()
    readonly property string category: Translation.name(secondCategoryName)

    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }

    text: Translation.name(name)
    Accessible.name: text
    implicitHeight: 96
    padding: 0
    background: Rectangle { radius: 12; color: Theme.background; border.color: Theme.cardBorder }
    contentItem: ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 44
            Layout.rightMargin: 16
            Layout.topMargin: 12
            spacing: 8
            AppIcon {
                objectName: "rowLock"
                visible: card.closed
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                asset: "assets/images/lockIcon.svg"
                vector: true
            }
            Label {
                Layout.fillWidth: true
                text: card.text
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.textDark
                font.pixelSize: 16
                font.weight: Font.Bold
                font.family: AppShell.fontFor(card.text)
            }
        }
        Label {
            objectName: "rowCourseLine"
            Layout.fillWidth: true
            Layout.leftMargin: 44
            Layout.rightMargin: 16
            text: card.courseLine
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.hint
            font.pixelSize: 14
            font.family: AppShell.fontFor(card.courseLine)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 44
            Layout.rightMargin: 16
            Layout.bottomMargin: 10
            spacing: 6
            AppImage {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                radius: 10
                source: card.teacherImage
            }
            Label {
                text: card.teacher
                color: Theme.muted
                font.pixelSize: 13
                font.family: AppShell.fontFor(card.teacher)
            }
            Item { Layout.preferredWidth: 8 }
            AppIcon {
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                asset: "assets/images/fa-solid_university.svg"
                vector: true
            }
            Label {
                Layout.fillWidth: true
                text: card.category
                elide: Text.ElideRight
                color: Theme.muted
                font.pixelSize: 13
                font.family: AppShell.fontFor(card.category)
            }
        }
    }
    onClicked: subscriptions?.openRow(record(), isLecture, fromSubscription, fromSearch)
}
