import QtQuick
import QtQuick.Controls
import Pexa

// The coins card: "Current Coins" over the coin and the figure (a bar while loading).
Column {
    id: content
    property bool loading: false
    property string coins: ""
    width: parent ? parent.width : 600
    spacing: 14
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Translation.t("Current Coins")
        color: Theme.textOnPrimary
        font.pixelSize: 18
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            source: "qrc:/assets/images/total_coins_coin.svg"
            sourceSize.width: width
            sourceSize.height: height
        }
        Label {
            objectName: content.loading ? "" : "currentCoins"
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.loading
            text: content.coins
            color: Theme.textOnPrimary
            font.pixelSize: 30
            font.bold: true
        }
        AppLoading {
            anchors.verticalCenter: parent.verticalCenter
            visible: content.loading
            width: 120
            height: 32
        }
    }
}
