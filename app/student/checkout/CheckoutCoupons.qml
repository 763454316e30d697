pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// The coupon sections of checkout, each shown as its flags say; the rules are
// the page state's.
ColumnLayout {
    id: coupons
    required property ConfirmationState pageState
    property real unit: 12
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property real w: AppShell.width
    readonly property real textSize: Math.max(13, w / 95)
    spacing: unit

    // The header with "Create a friends coupon".
    RowLayout {
        objectName: "couponHeader"
        visible: coupons.pageState.showCouponHeader
        Layout.fillWidth: true
        spacing: coupons.unit
        AppIcon {
            Layout.preferredWidth: Math.max(20, coupons.w / 60)
            Layout.preferredHeight: Math.max(20, coupons.w / 60)
            asset: "assets/images/colored_coupon.svg"
            vector: true
        }
        Label {
            Layout.fillWidth: true
            text: Translation.t("Use Coupon")
            font.pixelSize: coupons.textSize
            color: Theme.textDark
        }
        Button {
            id: createFriendCoupon
            Accessible.onPressAction: Press.click(createFriendCoupon)
            Keys.onPressed: (event) => Press.key(createFriendCoupon, event)
            objectName: "createFriendCoupon"
            text: "+ " + Translation.t("Create a friends coupon")
            Accessible.name: Translation.t("Create a friends coupon")
            font.pixelSize: Math.max(12, coupons.w / 110)
            onClicked: coupons.pageState.createFriendCoupon()
            contentItem: Label {
                text: "+ " + Translation.t("Create a friends coupon")
                color: Theme.primary
                font.pixelSize: Math.max(12, coupons.w / 110)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: height / 2
                color: Theme.background
                border.color: Theme.primary
            }
        }
    }
    Label {
        visible: coupons.pageState.showCouponHeader
        text: Translation.t("Select Coupon")
        font.pixelSize: coupons.textSize
        font.weight: Font.Bold
        color: Theme.textDark
    }

    // The coupon field: nine characters, Apply inside, a close mark once applied.
    Item {
        objectName: "couponFieldSection"
        visible: coupons.pageState.showCouponField
        Layout.fillWidth: true
        implicitHeight: coupons.pageState.couponFieldEmpty ? 0 : fieldColumn.implicitHeight + 8

        ColumnLayout {
            id: fieldColumn
            visible: !coupons.pageState.couponFieldEmpty
            y: 8
            width: parent.width
            spacing: 4
            TextField {
                id: couponField
                objectName: "couponField"
                Layout.fillWidth: true
                placeholderText: Translation.t("Coupon")
                Accessible.name: Translation.t("Coupon")
                maximumLength: 9
                enabled: !coupons.pageState.couponLocked
                text: coupons.cart ? coupons.cart.couponCode : ""
                font.pixelSize: coupons.textSize
                rightPadding: LayoutMirroring.enabled ? 12 : applyButton.width + 16
                leftPadding: LayoutMirroring.enabled ? applyButton.width + 16 : 12
                onTextEdited: coupons.pageState.couponTextEdited(text)
                background: Rectangle {
                    implicitHeight: 44
                    radius: 8
                    color: Theme.background
                    border.width: coupons.cart && coupons.cart.mustApplyCoupon ? 2 : 1
                    border.color: coupons.cart && coupons.cart.mustApplyCoupon ? Theme.failure : Theme.fieldBorder
                }
                Button {
                    id: applyButton
                    Accessible.onPressAction: Press.click(applyButton)
                    Keys.onPressed: (event) => Press.key(applyButton, event)
                    objectName: "applyCoupon"
                    readonly property bool locked: coupons.pageState.couponLocked
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    height: parent.height - 8
                    text: Translation.t("Apply")
                    onClicked: coupons.pageState.applyCoupon()
                    contentItem: Label {
                        text: applyButton.text
                        color: applyButton.locked ? Theme.text : Theme.textOnPrimary
                        font.pixelSize: Math.max(12, coupons.w / 110)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitWidth: Math.max(72, coupons.w / 16)
                        radius: 6
                        color: applyButton.locked ? Theme.softButton : Theme.brand
                    }
                }
            }
            Label {
                objectName: "couponCounter"
                Layout.alignment: Qt.AlignRight
                text: couponField.length + "/9"
                color: Theme.hint
                font.pixelSize: 11
            }
            Label {
                objectName: "couponError"
                visible: coupons.cart !== null && coupons.cart.mustApplyCoupon
                text: Translation.t("You must apply the coupon")
                color: Theme.failure
                font.pixelSize: Math.max(12, coupons.w / 110)
            }
        }
        IconButton {
            objectName: "removeCoupon"
            visible: coupons.pageState.couponLocked && !coupons.pageState.couponFieldEmpty
            x: LayoutMirroring.enabled ? 0 : parent.width - width
            y: 0
            width: 20
            height: 20
            text: Translation.t("Remove coupon")
            asset: "assets/images/close.svg"
            vector: true
            onClicked: coupons.pageState.removeCoupon()
        }
    }

    // The friends coupon's status.
    ColumnLayout {
        objectName: "friendCouponStatus"
        visible: coupons.pageState.showFriendStatus
        Layout.fillWidth: true
        spacing: 4
        Label {
            objectName: "friendSentence"
            visible: text !== ""
            Layout.fillWidth: true
            text: coupons.pageState.friendSentence
            wrapMode: Text.Wrap
            color: Theme.primary
            font.pixelSize: Math.max(12, coupons.w / 105)
        }
        Label {
            visible: coupons.pageState.friendStudents.length > 0
            text: Translation.t("Currently registered") + ": "
            font.pixelSize: Math.max(12, coupons.w / 105)
            color: Theme.textDark
        }
        Repeater {
            model: coupons.pageState.friendStudents
            delegate: Label {
                required property string modelData
                text: modelData
                font.underline: true
                font.pixelSize: Math.max(12, coupons.w / 105)
                color: Theme.textDark
            }
        }
    }

    // The coupons on offer.
    Label {
        visible: coupons.pageState.showAvailableCoupons
        text: Translation.t("Available Coupons")
        font.pixelSize: coupons.textSize
        font.weight: Font.Bold
        color: Theme.textDark
    }
    ListView {
        id: strip
        objectName: "couponStrip"
        visible: coupons.pageState.showCouponStrip
        Layout.fillWidth: true
        implicitHeight: Math.max(80, coupons.w / 14)
        orientation: ListView.Horizontal
        spacing: coupons.unit
        clip: true
        readonly property bool loading: coupons.cart !== null && coupons.cart.couponsLoading
        model: loading ? 4 : coupons.pageState.couponCards
        delegate: Item {
            id: cardSlot
            required property int index
            required property var modelData
            width: strip.height * 1.8
            height: strip.height
            AppLoading {
                anchors.fill: parent
                radius: 10
                visible: strip.loading
            }
            CouponCard {
                anchors.fill: parent
                visible: !strip.loading
                coupon: strip.loading ? ({}) : cardSlot.modelData
                onPicked: coupons.pageState.pickCoupon(cardSlot.index)
            }
        }
    }

    // The applied coupon's discount.
    RowLayout {
        objectName: "couponDiscountRow"
        visible: coupons.pageState.showCouponDiscount
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: Translation.t("Coupon’s Discount")
            font.pixelSize: coupons.textSize
            color: Theme.textDark
        }
        // The sign kept before the amount in both layouts.
        Rectangle {
            objectName: "couponDiscount"
            property string text: coupons.pageState.couponDiscountText
            implicitWidth: discountRow.implicitWidth + 20
            implicitHeight: discountRow.implicitHeight + 8
            radius: height / 2
            color: Theme.pillChosenGround
            Row {
                id: discountRow
                anchors.centerIn: parent
                LayoutMirroring.enabled: false
                spacing: 4
                Label {
                    text: "-"
                    color: Theme.primary
                    font.pixelSize: Math.max(12, coupons.w / 110)
                    font.weight: Font.Bold
                }
                Label {
                    text: coupons.pageState.couponDiscountText.substring(2)
                    color: Theme.primary
                    font.pixelSize: Math.max(12, coupons.w / 110)
                    font.weight: Font.Bold
                }
            }
        }
    }
}
