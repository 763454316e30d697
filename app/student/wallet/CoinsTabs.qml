import QtQuick
import QtQuick.Controls
import Pexa

// "Get Coins" and "Coins History".
TabBar {
    id: tabs
    property bool named: true
    width: parent ? parent.width : 600
    TabButton {
        id: tab
        Accessible.onPressAction: Press.click(tab)
        Keys.onPressed: (event) => Press.key(tab, event)
        objectName: tabs.named ? "getCoinsTab" : ""
        text: Translation.t("Get Coins")
        font.pixelSize: 16
    }
    TabButton {
        id: tab2
        Accessible.onPressAction: Press.click(tab2)
        Keys.onPressed: (event) => Press.key(tab2, event)
        objectName: tabs.named ? "coinsHistoryTab" : ""
        text: Translation.t("Coins History")
        font.pixelSize: 16
    }
}
