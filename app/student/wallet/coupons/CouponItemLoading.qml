import QtQuick
import QtQuick.Controls
import Pexa

// A coupon ticket while the coupons load: bars where the code, value and line go.
Item {
    objectName: "couponItemLoading"
    readonly property real w: AppShell.width
    width: Math.max(260, w / 4.6)
    height: width * 0.375
    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/couponbackgroud2.svg"
        sourceSize.width: width
        sourceSize.height: height
    }
    Item {
        x: parent.width * 0.07
        width: parent.width * 0.86
        y: parent.height * 0.18
        height: parent.height * 0.64
        AppLoading { anchors.left: parent.left; width: parent.width * 0.3; height: parent.height * 0.25 }
        AppLoading { anchors.right: parent.right; width: parent.width * 0.22; height: parent.height * 0.25 }
        AppLoading {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: parent.width * 0.3
            height: parent.height * 0.22
        }
        // Shown, not a control: it copies nothing while loading.
        Label {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: Translation.t("Click to Copy")
            color: Theme.hint
            font.underline: true
            font.pixelSize: parent.height / 4.5
        }
    }
}
