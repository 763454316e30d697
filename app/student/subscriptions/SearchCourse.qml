import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Subscriptions

// A found (or bought) course: picture, name, teacher and level; a white veil
// with a lock when it is closed. A tap sets where it was opened from, then
// opens the course or the locked-course sheet.
Tappable {
    id: card
    readonly property real w: AppShell.width
    // The list model the card's row is in, and the row: a tap hands on its record.
    property var rows: null
    property int row: -1
    // The roles the card shows (CourseResultRow hands them over).
    property var name: null
    property var media: null
    property string teacherFirstName: ""
    property string teacherLastName: ""
    property string teacherImage: ""
    property var secondCategoryName: null
    // Locked or blocked.
    property bool closed: false
    property bool fromSubscription: false
    // The advanced search's tab.
    property bool fromSearch: false
    readonly property SubscriptionsController subscriptions:
        Registry.find("SubscriptionsController") as SubscriptionsController
    readonly property string picture: media && media.length > 0 ? (media[0].url || "") : ""
    readonly property string teacherName: (teacherFirstName + " " + teacherLastName).trim()

    function record() {
        return rows && row >= 0 ? rows.get(row) : ({})
    }

    objectName: "searchCourse"
    text: Translation.name(name)
    Accessible.name: text
    implicitHeight: 96
    padding: 0
    background: Rectangle { radius: 12; color: Theme.background; border.color: Theme.cardBorder }
    contentItem: Row {
        spacing: 12
        leftPadding: 10
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 76
            AppImage {
                anchors.fill: parent
                radius: 10
                source: card.picture
            }
            Rectangle {
                objectName: "lockVeil"
                visible: card.closed
                anchors.fill: parent
                radius: 10
                color: Theme.background
                opacity: 0.6
            }
            AppIcon {
                visible: card.closed
                anchors.centerIn: parent
                width: 28
                height: 28
                asset: "assets/images/lockIcon.svg"
                vector: true
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: card.width - 150
            spacing: 8
            Label {
                width: parent.width
                text: card.text
                color: Theme.textDark
                font.pixelSize: 16
                font.weight: Font.Bold
                font.family: AppShell.fontFor(card.text)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                width: parent.width
                spacing: 8
                AppImage {
                    visible: card.teacherImage !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    radius: 12
                    source: card.teacherImage
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.teacherName
                    color: Theme.hint
                    font.pixelSize: 14
                    elide: Text.ElideRight
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    asset: "assets/images/fa-solid_university.svg"
                    vector: true
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.name(card.secondCategoryName)
                    color: Theme.muted
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
            }
        }
    }
    onClicked: {
        if (subscriptions)
            subscriptions.openSearchCourse(record(), fromSubscription ? 2 : (fromSearch ? 1 : 0))
    }
}
