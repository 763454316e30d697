pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// The checkout page ("/Confirmation"): the amount, the coupon sections, the
// balance and coins entries, the debts due now and Pay Now. Every figure and
// rule comes from ConfirmationState; the values live in CartController.
FocusScope {
    id: page
    objectName: "confirmationPage"
    readonly property real w: AppShell.width
    readonly property real unit: Constans.isLargeScreen ? w / 100 : w / 40
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property alias pageState: confirmation

    ConfirmationState {
        id: confirmation
    }
    // Read once: a page pushed over this one brings arguments of its own.
    Component.onCompleted: confirmation.arguments = Router.arguments

    // After the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: confirmation.start()
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    Rectangle {
        id: bar
        objectName: "confirmationAppBar"
        width: parent.width
        height: Math.max(48, page.w / 20)
        color: Theme.background
        z: 2
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.w / 64
            anchors.rightMargin: page.w / 64
            spacing: page.w / 100
            IconButton {
                objectName: "confirmationBack"
                Layout.preferredWidth: Math.max(24, page.w / 50)
                Layout.preferredHeight: Math.max(24, page.w / 50)
                text: Translation.t("Back")
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                tint: Theme.text
                onClicked: confirmation.showExitPopup()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Cart")
                font.pixelSize: Math.max(16, page.w / 60)
                font.weight: Font.Bold
                color: Theme.text
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "checkoutScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: sections.implicitHeight + page.unit * 2
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: if (page.cart) page.cart.checkoutScroll = contentY

        // A tap outside a text field takes the keyboard focus away.
        TapHandler { onTapped: page.forceActiveFocus() }

        ColumnLayout {
            id: sections
            x: (scroll.width - width) / 2
            y: page.unit
            width: Math.min(scroll.width - page.unit * 4, Constans.isLargeScreen ? page.w * 0.6 : scroll.width)
            spacing: page.unit

            // 1. The amount to be paid.
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Translation.t("Amount To Be Paid")
                    font.pixelSize: Math.max(14, page.w / 80)
                    font.weight: Font.Bold
                    color: Theme.textDark
                }
                Label {
                    objectName: "amountToBePaid"
                    text: confirmation.amountText
                    LayoutMirroring.enabled: false
                    font.pixelSize: Math.max(14, page.w / 80)
                    font.weight: Font.Bold
                    color: Theme.brand
                }
            }

            // 2. The coupon sections.
            CheckoutCoupons {
                Layout.fillWidth: true
                pageState: confirmation
                unit: page.unit
            }

            Rectangle {
                visible: confirmation.separators
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.menuBorder
            }

            // 3. and 4. The balance.
            ItemDelegate {
                id: balanceButton
                Accessible.onPressAction: Press.click(balanceButton)
                Keys.onPressed: (event) => Press.key(balanceButton, event)
                // Reached by Tab; a click leaves the focus where it is.
                focusPolicy: Qt.TabFocus
                objectName: "useBalanceButton"
                Layout.fillWidth: true
                text: Translation.t("Use Balance")
                onClicked: confirmation.toggleBalance()
                contentItem: RowLayout {
                    spacing: page.unit
                    AppIcon {
                        Layout.preferredWidth: Math.max(20, page.w / 60)
                        Layout.preferredHeight: Math.max(20, page.w / 60)
                        asset: "assets/images/balance_wallet.svg"
                        vector: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: balanceButton.text
                        font.pixelSize: Math.max(13, page.w / 95)
                        color: Theme.textDark
                    }
                    Chip {
                        objectName: "balanceChip"
                        visible: confirmation.balanceChip !== ""
                        text: confirmation.balanceChip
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
            EntryLoading {
                Layout.fillWidth: true
                visible: page.cart !== null && page.cart.showBalance && page.cart.balanceLoading
            }
            UseBalanceWidget {
                Layout.fillWidth: true
                visible: page.cart !== null && page.cart.showBalance && !page.cart.balanceLoading
                isBalance: true
                list: scroll
            }

            Rectangle {
                visible: confirmation.separators
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.menuBorder
            }

            // 5. and 6. The coins (none on an active-class checkout; an empty button on a locked one).
            ItemDelegate {
                id: coinsButton
                Accessible.onPressAction: Press.click(coinsButton)
                Keys.onPressed: (event) => Press.key(coinsButton, event)
                // Reached by Tab; a click leaves the focus where it is.
                focusPolicy: Qt.TabFocus
                objectName: "useCoinsButton"
                visible: confirmation.showCoinsButton
                Layout.fillWidth: true
                text: Translation.t("Use coins")
                onClicked: confirmation.toggleCoins()
                contentItem: RowLayout {
                    spacing: page.unit
                    visible: !confirmation.fromLocked
                    AppIcon {
                        Layout.preferredWidth: Math.max(20, page.w / 60)
                        Layout.preferredHeight: Math.max(20, page.w / 60)
                        asset: "assets/images/coins_icon.svg"
                        vector: true
                    }
                    Label {
                        Layout.fillWidth: true
                        text: coinsButton.text
                        font.pixelSize: Math.max(13, page.w / 95)
                        color: Theme.textDark
                    }
                    Chip {
                        objectName: "coinsChip"
                        visible: confirmation.coinsChip !== ""
                        text: confirmation.coinsChip
                    }
                    AppIcon {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        asset: "assets/images/arrow_below.svg"
                        vector: true
                        rotation: page.cart && page.cart.showCoins ? 180 : 0
                    }
                }
            }
            EntryLoading {
                Layout.fillWidth: true
                visible: confirmation.showCoinsButton && page.cart !== null && page.cart.showCoins
                         && page.cart.coinsLoading
            }
            UseBalanceWidget {
                Layout.fillWidth: true
                visible: confirmation.showCoinsButton && page.cart !== null && page.cart.showCoins
                         && !page.cart.coinsLoading
                isBalance: false
                list: scroll
            }

            // 7. The debts due now.
            RowLayout {
                objectName: "dueDebtRow"
                visible: confirmation.showDebts
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: Translation.t("Due Debt Amount")
                    font.pixelSize: Math.max(13, page.w / 95)
                    font.weight: Font.Bold
                    color: Theme.failure
                }
                Label {
                    objectName: "dueDebtAmount"
                    text: confirmation.debtText
                    LayoutMirroring.enabled: false
                    font.pixelSize: Math.max(13, page.w / 95)
                    font.weight: Font.Bold
                    color: Theme.failure
                }
            }

            // 8. Room for the floating button.
            Item {
                Layout.fillWidth: true
                implicitHeight: payNow.height + page.unit * 2
            }
        }
    }

    Button {
        id: payNow
        Accessible.onPressAction: Press.click(payNow)
        Keys.onPressed: (event) => Press.key(payNow, event)
        objectName: "payNowButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.unit * 2
        width: Constans.isLargeScreen ? page.w / 4 : page.w * 0.8
        height: Math.max(44, page.w / 28)
        text: confirmation.payNowText
        // Its own view shows the text: the name says it to a screen reader.
        Accessible.name: text
        onClicked: confirmation.payNow()
        // The word, then the amount, left to right in both languages.
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                LayoutMirroring.enabled: false
                spacing: 6
                Label {
                    text: Translation.t("Pay Now")
                    color: Theme.textOnPrimary
                    font.pixelSize: Math.max(14, page.w / 85)
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "payNowAmount"
                    text: confirmation.payNowAmountText
                    color: Theme.textOnPrimary
                    font.pixelSize: Math.max(14, page.w / 85)
                    font.weight: Font.Bold
                }
            }
        }
        background: Rectangle {
            radius: 10
            color: payNow.down ? Theme.tabSelected : Theme.brand
        }
    }

    // Placeholder bars of an entry still loading.
    component EntryLoading: Column {
        spacing: 8
        Repeater {
            model: 3
            delegate: AppLoading {
                required property int index
                width: parent ? (index === 1 ? parent.width / 2 : parent.width) : 0
                height: 14
                radius: 7
            }
        }
    }

    // "- 12.50 KD": the sign kept before the amount in both layouts.
    component Chip: Rectangle {
        id: chip
        property string text
        readonly property real size: Math.max(12, AppShell.width / 110)
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: chipRow.implicitHeight + 8
        radius: height / 2
        color: Theme.pillChosenGround
        Row {
            id: chipRow
            anchors.centerIn: parent
            LayoutMirroring.enabled: false
            spacing: 4
            Label {
                text: chip.text.substring(0, 1)
                color: Theme.primary
                font.pixelSize: chip.size
                font.weight: Font.Bold
            }
            Label {
                text: chip.text.substring(2)
                color: Theme.primary
                font.pixelSize: chip.size
                font.weight: Font.Bold
            }
        }
    }
}
