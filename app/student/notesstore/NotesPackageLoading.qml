import QtQuick
import Pexa

// A package card while the catalogue loads: picture, name and price.
Rectangle {
    id: card
    readonly property real w: AppShell.width
    readonly property real pad: w / 110
    objectName: "notesPackageLoading"
    implicitHeight: w / 20 + 2 * pad
    radius: w / 120
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    AppLoading {
        id: picture
        anchors.left: parent.left
        anchors.leftMargin: card.pad
        anchors.verticalCenter: parent.verticalCenter
        width: card.w / 11
        height: card.w / 20
        radius: card.w / 160
    }
    Column {
        anchors.left: picture.right
        anchors.leftMargin: card.pad
        anchors.verticalCenter: parent.verticalCenter
        spacing: card.w / 160
        AppLoading { width: card.w / 7; height: card.w / 90; radius: 6 }
        AppLoading { width: card.w / 12; height: card.w / 90; radius: 6 }
    }
}
