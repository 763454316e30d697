import QtQuick
import QtQuick.Controls
import Pexa

// The balance card's texts and buttons; inert while loading (`amount` is then a bar).
Column {
    id: content
    property bool loading: false
    property string balanceText: ""
    signal addBalance()
    signal transferBalance()
    width: parent ? parent.width : 600
    spacing: 14

    Label {
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: Translation.t("Current Balance")
        color: Theme.textOnPrimary
        font.pixelSize: 18
    }
    Label {
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        objectName: content.loading ? "" : "currentBalance"
        visible: !content.loading
        text: content.balanceText + " " + Translation.t("KD")
        color: Theme.textOnPrimary
        font.pixelSize: 30
        font.bold: true
    }
    AppLoading {
        visible: content.loading
        width: 180
        height: 36
    }
    Row {
        width: parent.width
        spacing: 16
        AppButton {
            objectName: content.loading ? "" : "addBalanceButton"
            width: 220
            height: 48
            enabled: !content.loading
            label: Translation.t("Add More Balance")
            labelSize: 15
            iconSource: "qrc:/assets/images/plus.svg"
            backgroundColor: Theme.primary
            onClicked: content.addBalance()
        }
        AppButton {
            objectName: content.loading ? "" : "transferBalanceButton"
            width: 220
            height: 48
            enabled: !content.loading
            label: Translation.t("Transfer Balance")
            labelSize: 15
            iconSource: "qrc:/assets/images/transfer_balance.svg"
            backgroundColor: Theme.background
            labelColor: Theme.brand
            onClicked: content.transferBalance()
        }
    }
}
