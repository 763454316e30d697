pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Checkout

// The checkout's friends-coupon choice: lead a new group or join a friend's.
// A plan that admits no friends coupon shows both tiles faded and inert.
Column {
    id: choice
    objectName: "typesFriendCoupon"
    property int dialogId: 0
    property bool canFriendCoupon: false
    readonly property real w: AppShell.width
    width: Math.max(340, w / 3.24 - 40)
    spacing: 12
    bottomPadding: 10

    component Tile: Tappable {
        id: tile
        property string picture: ""
        property string title: ""
        property string line: ""
        property bool allowed: false
        height: Math.max(86, implicitContentHeight + 20)
        text: title
        Accessible.name: title
        enabled: allowed
        padding: 10
        background: Rectangle {
            radius: 12
            color: Theme.background
            border.color: Theme.cardBorder
        }
        contentItem: Row {
            width: parent.width
            spacing: 12
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 56
                height: 56
                source: "qrc:/" + tile.picture
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: tile.availableWidth - 68
                spacing: 4
                opacity: tile.allowed ? 1 : 0.2
                Label {
                    width: parent.width
                    text: tile.title
                    font.pixelSize: 16
                    font.bold: true
                    color: Theme.textDark
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    width: parent.width
                    text: tile.line
                    font.pixelSize: 13
                    color: Theme.hint
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Translation.t("Select Status")
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Theme.textDark
    }
    Label {
        objectName: "friendCouponRefused"
        visible: !choice.canFriendCoupon
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: Translation.t("You can't apply friends' coupon on this subscription as per our terms and conditions")
        font.pixelSize: 14
        color: Theme.failure
    }
    Tile {
        objectName: "newFriendCouponTile"
        width: choice.width
        allowed: choice.canFriendCoupon
        picture: choice.canFriendCoupon ? "assets/images/new_friend_coupon.svg" : "assets/images/crown.svg"
        title: Translation.t("New friends coupon")
        line: Translation.t("Do you want to create a new coupon and be the leader of the group?")
        onClicked: FriendCouponSheets.create()
    }
    Tile {
        objectName: "joinFriendCouponTile"
        width: choice.width
        allowed: choice.canFriendCoupon
        picture: choice.canFriendCoupon ? "assets/images/createfriend.png" : "assets/images/old_coupon.svg"
        title: Translation.t("You have friends coupon")
        line: Translation.t("You have a code from your friend and you want to join the group")
        onClicked: FriendCouponSheets.openCodeEntry(choice.dialogId)
    }
}
