pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The coins page while it loads; its tabs still switch.
Column {
    id: skeleton
    objectName: "totalCoinsLoading"
    spacing: 16
    WalletCard {
        CoinsCardContent { loading: true }
    }
    CoinsTabs { id: tabs; named: false }
    Column {
        width: parent.width
        spacing: 12
        visible: tabs.currentIndex === 0
        Repeater {
            model: ["share", "profile", "instagram", "quizz", "Subscribe to courses"]
            delegate: GetCoinsLoading {
                required property string modelData
                width: skeleton.width
                type: modelData
            }
        }
    }
    Column {
        width: parent.width
        spacing: 12
        visible: tabs.currentIndex === 1
        Repeater {
            model: 7
            delegate: BalanceHistoryLoading { width: skeleton.width }
        }
    }
}
