import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// One coin task while loading: its title by type, a long and a short bar.
Rectangle {
    id: card
    property string type: ""
    width: parent ? parent.width : 600
    height: 86
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder
    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: WalletRules.coinTaskTitle(card.type)
            font.pixelSize: 16
            font.bold: true
            color: Theme.textDark
        }
        Row {
            width: parent.width
            spacing: 16
            AppLoading { width: 220; height: 14 }
            AppLoading { width: 80; height: 14 }
        }
    }
}
