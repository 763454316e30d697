import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Home

// One entered session: its number and day, the edit icon (the edit sheet) and
// the close control at the top corner (a saved session asks first).
Rectangle {
    id: card
    objectName: "sessionCard"
    required property NewActiveCourseState form
    required property int index
    required property string shownDay
    required property bool isSaved
    required property bool isDated
    signal changed()
    implicitHeight: 76
    radius: 12
    color: Theme.background
    border.width: 1
    border.color: Theme.cardBorder

    Label {
        id: cardTitle
        objectName: "sessionCardTitle"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.top: parent.top
        anchors.topMargin: 12
        text: Translation.t("Session") + " (" + (card.index + 1) + ")"
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.textDark
    }
    Label {
        objectName: "sessionCardDay"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.top: cardTitle.bottom
        anchors.topMargin: 6
        text: card.shownDay
        font.pixelSize: 15
        font.family: AppShell.latinFontFamily
        color: Theme.muted
    }
    IconButton {
        objectName: "sessionCardEdit"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        text: Translation.t("Edit") + " " + cardTitle.text
        asset: "assets/images/editBlack.svg"
        vector: true
        onClicked: card.form.editCard(card.index)
    }
    IconButton {
        objectName: "sessionCardClose"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.topMargin: 6
        width: 22
        height: 22
        text: Translation.t("Delete") + " " + cardTitle.text
        asset: "assets/images/close.svg"
        vector: true
        onClicked: {
            card.form.removeCard(card.index)
            card.changed()
        }
    }
}
