import QtQuick
import QtQuick.Controls
import Pexa

// A level card: the picture above the label; a tap picks it. A level without
// a picture shows a plain tile.
Tappable {
    id: card
    property string label: ""
    property string picture: ""
    readonly property real w: AppShell.width
    width: w / 8
    height: w / 7
    text: label.trim()
    Accessible.name: text
    padding: 0
    background: Rectangle {
        radius: 12
        color: Theme.background
        border.color: card.activeFocus ? Theme.brand : Theme.cardBorder
    }
    contentItem: Column {
        spacing: card.w / 160
        topPadding: card.w / 160
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.width - card.w / 80
            height: card.height * 0.7
            AppImage {
                anchors.fill: parent
                visible: card.picture !== ""
                source: card.picture
                radius: 10
            }
            Rectangle {
                objectName: "plainTile"
                anchors.fill: parent
                visible: card.picture === ""
                radius: 10
                color: Theme.pictureBackground
                Image {
                    anchors.centerIn: parent
                    width: parent.width / 2
                    height: parent.height / 2
                    source: "qrc:/assets/images/pexa_mark.svg"
                    sourceSize.width: width
                    fillMode: Image.PreserveAspectFit
                    opacity: 0.5
                }
            }
        }
        TextOverFlowWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.width - card.w / 60
            text: card.label
            pixelSize: card.w / 90
        }
    }
}
