import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// One session of the class: its number and room, its times and day; a tap
// opens the session's members.
Tappable {
    id: card
    objectName: "classSession"
    required property int index
    required property string from
    required property string to
    required property string shownDay
    required property var room_name
    required property ActiveClassDetailsState details
    readonly property string roomName: room_name === null || room_name === undefined ? "" : String(room_name)
    text: titleLabel.text
    implicitHeight: 84

    background: Rectangle {
        radius: 12
        color: Theme.background
        border.width: card.activeFocus ? 2 : 1
        border.color: card.activeFocus ? Theme.brand : Theme.cardBorder
    }

    Label {
        id: titleLabel
        objectName: "classSessionTitle"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 14
        width: parent.width / 2
        horizontalAlignment: Text.AlignLeft
        text: card.details.sessionTitle(card.index)
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.textDark
    }
    Label {
        objectName: "classSessionRoom"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: titleLabel.verticalCenter
        text: card.roomName
        font.pixelSize: 15
        font.family: AppShell.fontFor(text)
        color: Theme.muted
    }
    Label {
        objectName: "classSessionTimes"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        text: card.details.sessionTimes(card.from, card.to)
        font.pixelSize: 15
        color: Theme.text
    }
    Label {
        objectName: "classSessionDay"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        text: card.shownDay
        font.pixelSize: 15
        font.family: AppShell.latinFontFamily
        color: Theme.text
    }
    onClicked: card.details.openSession(card.index)
}
