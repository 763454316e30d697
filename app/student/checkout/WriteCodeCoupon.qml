import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// A friend's code: the same text as the checkout's coupon field, checked
// against the cart by Check (typing here starts no check of its own).
Rectangle {
    id: entry
    objectName: "writeCodeCoupon"
    property int dialogId: 0
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property real w: AppShell.width

    width: Math.max(360, w / 3.1)
    height: 92
    radius: 16
    color: Theme.background

    TextField {
        id: field
        objectName: "friendCodeField"
        anchors.fill: parent
        anchors.margins: 20
        placeholderText: Translation.t("Discount Code")
        Accessible.name: Translation.t("Discount Code")
        maximumLength: 9
        text: entry.cart ? entry.cart.couponCode : ""
        onTextEdited: if (entry.cart) entry.cart.couponCode = text
        rightPadding: LayoutMirroring.enabled ? 12 : checkButton.width + 16
        leftPadding: LayoutMirroring.enabled ? checkButton.width + 16 : 12
        background: Rectangle {
            radius: 8
            color: Theme.background
            border.color: Theme.fieldBorder
        }
        Button {
            id: checkButton
            Accessible.onPressAction: Press.click(checkButton)
            Keys.onPressed: (event) => Press.key(checkButton, event)
            objectName: "checkFriendCode"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - 8
            text: Translation.t("Check")
            onClicked: FriendCouponSheets.check(entry.dialogId)
            contentItem: Label {
                text: Translation.t("Check")
                color: Theme.textOnPrimary
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 84
                radius: 6
                color: Theme.brand
            }
        }
    }
}
