import QtQuick
import QtQuick.Controls
import Pexa

// "Get Coins" and "Coins History".
TabBar {
    id: tabs
    width: parent ? parent.width : 600
    TabButton {
        objectName: "getCoinsTab"
        text: Translation.t("Get Coins")
        font.pixelSize: 16
    }
    TabButton {
        objectName: "coinsHistoryTab"
        text: Translation.t("Coins History")
        font.pixelSize: 16
    }
}
