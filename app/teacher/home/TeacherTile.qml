import QtQuick
import QtQuick.Controls
import Pexa

// A tile of the teacher's start page: a picture and the page it opens.
Tappable {
    id: tile
    readonly property real w: AppShell.width
    property string title: ""
    property string asset: ""
    text: title
    leftPadding: w / 80
    rightPadding: w / 80
    implicitHeight: w / 28
    background: Rectangle {
        radius: 12
        color: Theme.teacherTile
        border.width: tile.visualFocus ? 2 : 0
        border.color: Theme.brand
    }
    contentItem: Row {
        spacing: tile.w / 160
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: tile.w / 70
            height: width
            asset: tile.asset
            vector: true
        }
        Label {
            objectName: "tileTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: tile.title
            font.pixelSize: tile.w / 95
            font.weight: Font.Medium
            color: Theme.textDark
        }
    }
}
