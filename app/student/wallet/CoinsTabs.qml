import QtQuick
import QtQuick.Controls
import Pexa

// "Get Coins" and "Coins History".
TabBar {
    id: tabs
    property bool named: true
    width: parent ? parent.width : 600
    TabButton {
        objectName: tabs.named ? "getCoinsTab" : ""
        text: Translation.t("Get Coins")
        font.pixelSize: 16
    }
    TabButton {
        objectName: tabs.named ? "coinsHistoryTab" : ""
        text: Translation.t("Coins History")
        font.pixelSize: 16
    }
}
