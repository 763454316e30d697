import QtQuick
import QtQuick.Controls
import Pexa

// One coupon on offer: its code, its value and, for a friends coupon, how
// many have registered. A tap picks it.
Tappable {
    id: card
    objectName: "couponCard"
    property var coupon: ({})
    readonly property real w: AppShell.width
    signal picked()

    text: card.coupon.code ?? ""
    Accessible.name: (card.coupon.code ?? "") + " " + (card.coupon.value ?? "")
    onClicked: picked()

    background: Image {
        source: "qrc:/assets/images/coupon_card.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }
    contentItem: Item {
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: card.width * 0.1
            width: card.width * 0.58
            spacing: 4
            Row {
                width: parent.width
                spacing: 4
                Label {
                    objectName: "couponCode"
                    text: card.coupon.code ?? ""
                    color: Theme.primary
                    font.weight: Font.Bold
                    font.pixelSize: Math.max(13, card.w / 95)
                }
                AppIcon {
                    visible: card.coupon.forFriends === true
                    width: 18
                    height: 18
                    asset: "assets/images/friend_coupon.svg"
                    vector: true
                }
            }
            Label {
                objectName: "couponRegistered"
                visible: card.coupon.forFriends === true
                text: card.coupon.registered ?? ""
                color: Theme.hint
                font.pixelSize: Math.max(11, card.w / 130)
                elide: Text.ElideRight
                width: parent.width
            }
        }
        Label {
            objectName: "couponValue"
            LayoutMirroring.enabled: false
            anchors.verticalCenter: parent.verticalCenter
            x: card.width * 0.71
            width: card.width * 0.27
            horizontalAlignment: Text.AlignHCenter
            text: card.coupon.value ?? ""
            color: Theme.brand
            font.weight: Font.Bold
            font.pixelSize: Math.max(12, card.w / 110)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
        }
    }
}
