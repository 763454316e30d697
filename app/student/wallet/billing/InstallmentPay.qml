import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout
import Pexa.Student.Wallet

// "/InstallmentPay": the amount due of the chosen invoices, the wallet balance
// to spend on it and the payment.
FocusScope {
    id: page
    objectName: "installmentPayPage"
    readonly property real w: AppShell.width
    readonly property real textSize: Math.max(14, w / 90)
    readonly property CartController cart: Registry.find("CartController") as CartController

    InstallmentPayState { id: payState }
    // Before the first frame: the amounts reset and the amount due taken.
    Component.onCompleted: payState.arguments = Router.pageArguments
    Timer {
        interval: 0
        running: true
        onTriggered: payState.load()
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: "Cart"
        frominstall: true
    }

    Flickable {
        id: scroll
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 900)
        contentHeight: body.implicitHeight + 120
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            width: scroll.width
            y: 24
            spacing: 14

            RowLayout {
                objectName: "amountDueRow"
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Translation.t("Amount Due")
                    font.pixelSize: page.textSize
                    font.weight: Font.Bold
                    color: Theme.textDark
                }
                Label {
                    objectName: "amountDue"
                    text: payState.amountDueText
                    font.pixelSize: page.textSize
                    font.weight: Font.Bold
                    color: Theme.textDark
                }
            }

            ItemDelegate {
                id: balanceButton
                Accessible.onPressAction: Press.click(balanceButton)
                Keys.onPressed: (event) => Press.key(balanceButton, event)
                // Reached by Tab; a click leaves the focus where it is.
                focusPolicy: Qt.TabFocus
                objectName: "useBalanceButton"
                Layout.fillWidth: true
                text: Translation.t("Use Balance")
                onClicked: payState.toggleBalance()
                contentItem: RowLayout {
                    spacing: 10
                    AppIcon {
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        asset: "assets/images/balance_wallet.svg"
                        vector: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: balanceButton.text
                        font.pixelSize: page.textSize
                        color: Theme.textDark
                    }
                    Label {
                        objectName: "balanceChip"
                        visible: payState.balanceChip !== ""
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 4
                        bottomPadding: 4
                        text: "\u2066" + payState.balanceChip + "\u2069"
                        color: Theme.primary
                        font.pixelSize: page.textSize * 0.85
                        font.weight: Font.Bold
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.pillChosenGround
                            border.color: Theme.primary
                        }
                    }
                    AppIcon {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        asset: "assets/images/arrow_below.svg"
                        vector: true
                        rotation: page.cart && page.cart.showBalance ? 180 : 0
                    }
                }
            }
            Column {
                objectName: "balanceLoading"
                Layout.fillWidth: true
                visible: page.cart !== null && page.cart.showBalance && page.cart.balanceLoading
                spacing: 10
                AppLoading { width: parent.width * 0.4; height: 14 }
                AppLoading { width: parent.width; height: 24 }
            }
            UseBalanceWidget {
                Layout.fillWidth: true
                visible: page.cart !== null && page.cart.showBalance && !page.cart.balanceLoading
                isBalance: true
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.menuBorder
            }

            RowLayout {
                objectName: "payNowRow"
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Translation.t("Pay Now")
                    font.pixelSize: page.textSize
                    font.weight: Font.Bold
                    color: Theme.textDark
                }
                Label {
                    objectName: "payNow"
                    text: payState.payNowText
                    font.pixelSize: page.textSize
                    font.weight: Font.Bold
                    color: Theme.brand
                }
            }
        }
    }

    AppButton {
        objectName: "proceedToPayment"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(320, page.w / 3)
        height: 48
        label: Translation.t("Proceed to Payment")
        labelSize: 16
        labelWeight: Font.Bold
        backgroundColor: Theme.brand
        onClicked: payState.pay()
    }
}
