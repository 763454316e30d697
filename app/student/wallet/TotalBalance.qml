pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The balance with its history; starts a top-up or a transfer.
Item {
    id: page
    objectName: "totalBalancePage"
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property var record: wallet ? wallet.walletBalance : ({})
    // A balance once read stays on screen when a reload fails; before that the failure shows alone.
    readonly property bool held: page.record.current_balance !== undefined && page.record.current_balance !== null
    readonly property string failure: wallet ? wallet.loadFailure : ""

    Component.onCompleted: page.wallet?.loadBalance()
    Component.onDestruction: WalletRules.reloadShortProfile()

    function openTopUp() {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Wallet/AddBalanceBottomSheet",
            childProperties: { title: Translation.t("Type amount you want to feed the wallet with") }
        })
    }
    function openTransfer() {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Wallet/TransferBalanceBottomSheet",
            childProperties: { balance: String(page.record.current_balance ?? "") }
        })
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Total Balance")
        prePage: Translation.t("Wallet")
        cartCount: page.record.cart_count ?? 0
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
            height: page.wallet && page.wallet.isLoading ? loading.height
                    : failed.visible ? failed.implicitHeight + 48 : shown.height

            TotalBalanceLoading {
                id: loading
                width: parent.width
                visible: page.wallet !== null && page.wallet.isLoading
            }
            NoItemsWidget {
                id: failed
                objectName: "balanceFailure"
                visible: !loading.visible && !page.held && page.failure !== ""
                y: 24
                width: parent.width
                image: "assets/images/wallet.svg"
                title: page.failure
                buttonLabel: Translation.t("Try again")
                onButtonPressed: page.wallet?.loadBalance()
            }
            Column {
                id: shown
                objectName: "balanceBody"
                width: parent.width
                spacing: 16
                visible: !loading.visible && !failed.visible
                LoadFailureStrip {
                    objectName: "balanceFailureStrip"
                    visible: page.failure !== ""
                    width: parent.width
                    text: page.failure
                    onRetry: page.wallet?.loadBalance()
                }
                WalletCard {
                    BalanceCardContent {
                        balanceText: String(page.record.current_balance ?? "")
                        onAddBalance: page.openTopUp()
                        onTransferBalance: page.openTransfer()
                    }
                }
                WalletHeading {
                    icon: "assets/images/wallet.svg"
                    text: Translation.t("Balance History")
                }
                Repeater {
                    objectName: "balanceHistory"
                    model: page.record.balance_history ?? []
                    delegate: BalanceHistoryWidget {
                        required property var modelData
                        width: shown.width
                        entry: modelData
                    }
                }
            }
        }
    }
}
