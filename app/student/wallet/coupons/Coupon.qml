pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The student's own and friends coupons; creates a new friends coupon.
Item {
    id: page
    objectName: "couponPage"
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property var record: wallet ? wallet.mySeparatedCoupons : ({})
    readonly property var own: record.coupons ?? []
    readonly property var friends: record.friends_coupons ?? []
    readonly property bool loading: wallet !== null && wallet.isLoading

    // After the first frame, not awaited.
    Timer { interval: 0; running: true; onTriggered: page.wallet?.loadCoupons() }

    function openCreate() {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Wallet/coupons/AreYouSureCreateCouponBottomSheet"
        })
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("My Coupons")
        prePage: Translation.t("Wallet")
        cartCount: page.record.cart_count ?? 0
    }

    Flickable {
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 1100)
        contentHeight: body.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Item {
            id: body
            y: 24
            width: parent.width
            height: page.loading ? loading.height : shown.height

            CouponLoading {
                id: loading
                width: parent.width
                visible: page.loading
            }
            Column {
                id: shown
                objectName: "couponsBody"
                width: parent.width
                spacing: 16
                visible: !page.loading
                CreateCouponBanner {
                    width: parent.width
                    onClicked: page.openCreate()
                }
                WalletHeading {
                    objectName: "ownCouponsHeading"
                    visible: page.own.length > 0
                    icon: "assets/images/coupon.svg"
                    text: Translation.t("My Coupons")
                }
                ListView {
                    objectName: "ownCoupons"
                    visible: page.own.length > 0
                    width: parent.width
                    height: visible ? Math.max(260, AppShell.width / 4.6) * 0.375 : 0
                    orientation: ListView.Horizontal
                    spacing: 12
                    clip: true
                    model: page.own
                    delegate: CouponWidget {
                        required property var modelData
                        coupon: modelData
                    }
                }
                WalletHeading {
                    objectName: "friendCouponsHeading"
                    visible: page.friends.length > 0
                    icon: "assets/images/frindcouponIcon.svg"
                    text: Translation.t("friends coupon")
                }
                ListView {
                    objectName: "friendCoupons"
                    visible: page.friends.length > 0
                    width: parent.width
                    height: visible ? Math.max(260, AppShell.width / 4.6) * 0.375 : 0
                    orientation: ListView.Horizontal
                    spacing: 12
                    clip: true
                    model: page.friends
                    delegate: CouponWidget {
                        required property var modelData
                        isFriendCoupon: true
                        friendCoupon: modelData
                    }
                }
            }
        }
    }
}
