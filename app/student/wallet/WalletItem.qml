import QtQuick
import QtQuick.Controls
import Pexa

// One tile of the wallet page: the icon over the label; a tap anywhere runs the action.
Tappable {
    id: tile
    property string asset: ""
    property string label: ""
    readonly property real w: AppShell.width

    text: label
    Accessible.name: label
    width: Math.max(220, w / 5)
    height: width * 0.8
    padding: 16
    background: Rectangle {
        radius: 16
        color: tile.down ? Theme.softButton : Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: Column {
        spacing: 16
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tile.width * 0.35
            height: width
            source: tile.asset !== "" ? "qrc:/" + tile.asset : ""
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "walletItemLabel"
            width: parent.width
            text: tile.label
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 17
            font.bold: true
            color: Theme.textDark
        }
    }
}
