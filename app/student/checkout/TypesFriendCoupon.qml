import QtQuick
import QtQuick.Controls
import Pexa

// Stands for the friends-coupon choice until the coupons work lands: names
// itself and what it was told.
Column {
    id: choice
    objectName: "typesFriendCoupon"
    property int dialogId: 0
    property bool canFriendCoupon: false
    spacing: 12
    width: 320

    Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Translation.t("Create a friends coupon")
        font.weight: Font.Bold
        color: Theme.brand
    }
    Label {
        objectName: "canFriendCoupon"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "can_friend_coupon: " + (choice.canFriendCoupon ? 1 : 0)
        color: Theme.hint
    }
    Button {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Translation.t("Close")
        onClicked: AppOverlay.close(choice.dialogId)
    }
}
