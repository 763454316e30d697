pragma ComponentBehavior: Bound

import QtQuick
import Pexa
import Pexa.Student.Wallet

// The coupons page while it loads: the create banner without action and two rows of tickets.
Column {
    id: skeleton
    objectName: "couponLoading"
    spacing: 16
    CreateCouponBanner { objectName: "createCouponTileLoading"; width: skeleton.width; enabled: false }
    WalletHeading { icon: "assets/images/coupon.svg"; text: Translation.t("My Coupons") }
    Row {
        anchors.left: parent.left
        spacing: 12
        Repeater { model: 4; delegate: CouponItemLoading {} }
    }
    WalletHeading { icon: "assets/images/frindcouponIcon.svg"; text: Translation.t("friends coupon") }
    Row {
        anchors.left: parent.left
        spacing: 12
        Repeater { model: 4; delegate: CouponItemLoading {} }
    }
}
