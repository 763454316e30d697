import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// One coupon ticket, own or friends: the code and value, what is left or when
// it expires, and "Click to Copy".
Tappable {
    id: card
    objectName: "couponWidget"
    property var coupon: ({})
    property var friendCoupon: ({})
    property bool isFriendCoupon: false
    property bool copyOnTap: false
    property bool isWide: false
    readonly property var shown: isFriendCoupon ? friendCoupon : coupon
    readonly property string code: shown.code ?? ""
    readonly property real w: AppShell.width
    readonly property string secondLine: {
        if (isFriendCoupon)
            return Translation.t("Student(s) left") + " " + (friendCoupon.students_left ?? "")
        const date = coupon.expires_at ?? ""
        return date !== "" ? Translation.t("Expiry date:") + CouponActions.expiryText(date) : ""
    }

    width: isWide ? Math.max(320, w / 3.4) : Math.max(260, w / 4.6)
    height: width * 0.375
    text: code
    Accessible.name: code + " " + (shown.amount ?? "") + "KD"
    padding: 0
    onClicked: {
        if (card.copyOnTap) {
            CouponActions.copyCode(card.code)
        } else if (card.isFriendCoupon) {
            const wallet = Registry.find("WalletController") as WalletController
            wallet?.openCouponDetails(card.friendCoupon)
        }
    }

    background: Image {
        source: "qrc:/assets/images/couponbackgroud2.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }
    contentItem: Item {
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.width * 0.86
            y: card.height * 0.14
            height: card.height * 0.32
            Label {
                objectName: "couponWidgetCode"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.6
                elide: Text.ElideRight
                text: card.code
                color: Theme.primary
                font.weight: Font.Bold
                font.pixelSize: card.height / 6
            }
            Label {
                objectName: "couponWidgetAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: (card.shown.amount ?? "") + "KD"
                color: Theme.brand
                font.weight: Font.Bold
                font.pixelSize: card.height / 6.5
            }
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.width * 0.86
            y: card.height * 0.56
            height: card.height * 0.3
            Label {
                objectName: "couponWidgetLine"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.62
                elide: Text.ElideRight
                text: card.secondLine
                color: card.isFriendCoupon ? Theme.failure : Theme.hint
                font.pixelSize: card.height / 9.5
            }
            PressButton {
                objectName: "clickToCopy"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                padding: 2
                text: Translation.t("Click to Copy")
                font.pixelSize: card.height / 9.5
                font.underline: true
                onClicked: CouponActions.copyCode(card.code)
            }
        }
    }
}
