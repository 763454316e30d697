import QtQuick
import QtQuick.Controls
import Pexa

// One entry of the content sheets: the picture at the start, the title in bold
// after it, in a white frame with a light-grey border.
Tappable {
    id: row
    property string title
    property string picture
    text: title
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: Theme.background
        border.color: row.activeFocus ? Theme.brand : Theme.contentLine
        border.width: row.activeFocus ? 2 : 1
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            asset: row.picture
            vector: true
        }
        Label {
            objectName: "settingTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            font.family: AppShell.fontFamily
            font.pixelSize: 16
            font.bold: true
            color: Theme.textDarkGrey
        }
    }
}
