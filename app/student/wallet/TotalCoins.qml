pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The coins, the tasks that earn them and their history.
Item {
    id: page
    objectName: "totalCoinsPage"
    TotalCoinsState { id: coinsState }
    readonly property WalletController wallet: coinsState.wallet
    readonly property var coins: wallet ? wallet.walletCoins : ({})
    readonly property bool hasList: coins.coins_list !== undefined && coins.coins_list !== null
    // The app bar's cart count as held when the page was built.
    readonly property int builtCartCount: wallet ? (page.coins.cart_count ?? 0) : 0

    Component.onCompleted: coinsState.start()

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Total coins")
        prePage: Translation.t("Wallet")
        cartCount: page.builtCartCount
    }

    Flickable {
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 900)
        contentHeight: body.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: body
            y: 24
            width: parent.width
            height: loading.visible ? loading.height : shown.height

            TotalCoinsLoading {
                id: loading
                width: parent.width
                visible: page.wallet !== null && page.wallet.isLoading
            }
            Column {
                id: shown
                objectName: "coinsBody"
                width: parent.width
                spacing: 16
                visible: !loading.visible
                WalletCard {
                    CoinsCardContent {
                        coins: page.coins.current_coins !== undefined && page.coins.current_coins !== null ? String(page.coins.current_coins) : ""
                    }
                }
                CoinsTabs {
                    id: tabs
                    objectName: "coinsTabs"
                    currentIndex: coinsState.tabIndex
                    onCurrentIndexChanged: coinsState.tabIndex = currentIndex
                }
                Column {
                    objectName: "coinTasks"
                    width: parent.width
                    spacing: 12
                    visible: page.hasList && tabs.currentIndex === 0
                    Repeater {
                        model: page.hasList ? ["share", "profile", "instagram", "quizz", "Subscribe to courses"] : []
                        delegate: GetCoinsWidget {
                            required property string modelData
                            objectName: "coinTask_" + modelData
                            width: shown.width
                            type: modelData
                            wallet: page.wallet
                        }
                    }
                }
                Column {
                    objectName: "coinsHistory"
                    width: parent.width
                    spacing: 12
                    visible: page.hasList && tabs.currentIndex === 1
                    Repeater {
                        model: page.hasList ? (page.coins.coins_history ?? []) : []
                        delegate: CoinsHistoryWidget {
                            required property var modelData
                            width: shown.width
                            entry: modelData
                        }
                    }
                }
            }
        }
    }
}
