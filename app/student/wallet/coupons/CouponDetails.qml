pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// One friends coupon: who must still register, who has, and its share text.
Item {
    id: page
    objectName: "couponDetailsPage"
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    // Taken once: the router's arguments follow whichever page is on top.
    property var args: ({})
    // The tapped card; a notification gives only the id, and the loaded coupon stands in.
    readonly property var coupon: args.coupon ?? (loaded.id !== undefined ? loaded : ({ id: args.id }))
    // The reply for this coupon only: after a failed load, never another coupon's students.
    readonly property var loaded: {
        const f = wallet ? wallet.friendCoupon : ({})
        const wanted = args.coupon ? args.coupon.id : args.id
        return f.id !== undefined && f.id === wanted ? f : ({})
    }
    readonly property bool loading: wallet !== null && wallet.isLoading
    readonly property string requiredLine: Translation.t("The number of Student(s) required to activate the voucher is")
                                       + " " + (loaded.students_number ?? "") + " " + Translation.t("Student(s)")

    Component.onCompleted: {
        page.args = Router.pageArguments
        if (!page.args.coupon && page.args.id !== undefined)
            page.wallet?.loadFriendCoupon(page.args.id)
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    MyCusAppbar {
        id: appbar
        objectName: "couponDetailsBar"
        fromTeacher: false
        targets: [{ page: RouteNames.wallet }, { page: RouteNames.coupon }, ""]
        labels: [Translation.t("Wallet"), Translation.t("My Coupons"), page.coupon.code ?? ""]
        title: page.coupon.code ?? ""
    }

    Rectangle {
        anchors.top: appbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.background
        visible: page.loading
        LoaderView { objectName: "couponDetailsLoading"; anchors.horizontalCenter: parent.horizontalCenter }
    }

    Flickable {
        objectName: "couponDetailsList"
        visible: !page.loading
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 900)
        contentHeight: body.height + 120
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: body
            y: 24
            width: parent.width
            spacing: 16
            CouponWidget {
                anchors.horizontalCenter: parent.horizontalCenter
                isFriendCoupon: true
                copyOnTap: true
                isWide: true
                friendCoupon: page.coupon
            }
            Label {
                objectName: "requiredStudents"
                LayoutMirroring.enabled: false
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.requiredLine
                font.pixelSize: 16
                color: Theme.textDark
            }
            Item {
                width: parent.width
                height: 32
                Label {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Registered with coupon :")
                    font.pixelSize: 16
                    font.bold: true
                    color: Theme.textDark
                }
                Label {
                    objectName: "studentsLeft"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Student(s) left") + " " + (page.loaded.students_left ?? "")
                    font.pixelSize: 16
                    color: Theme.failure
                }
            }
            Repeater {
                model: page.loaded.students ?? []
                delegate: StudentWithPhoto {
                    required property var modelData
                    width: body.width
                    student: modelData
                }
            }
        }
    }

    AppButton {
        objectName: "shareToFriends"
        visible: !page.loading
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: 260
        height: 48
        label: Translation.t("Share to friends")
        labelSize: 16
        onClicked: CouponActions.share(page.coupon)
    }
}
