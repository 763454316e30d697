import QtQuick
import QtQuick.Controls
import Pexa

// The friends-coupon banner: the picture with the two lines over its lower part.
Tappable {
    id: banner
    objectName: "createCouponTile"
    text: Translation.t("Create a friends coupon")
    Accessible.name: text
    height: width * 0.29
    padding: 0
    background: Image {
        source: "qrc:/assets/images/addcoupon.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }
    contentItem: Item {
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: banner.height * 0.12
            spacing: 4
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Translation.t("Create a friends coupon")
                color: Theme.brand
                font.pixelSize: Math.max(16, banner.height / 9)
                font.bold: true
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Translation.t("Create your own coupon for you and your friends")
                color: Theme.hint
                font.pixelSize: Math.max(13, banner.height / 13)
            }
        }
    }
}
