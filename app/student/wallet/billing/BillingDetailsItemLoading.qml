pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// One band of the invoice table while loading: grey for an even index.
Rectangle {
    id: band
    property int band: 0
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    height: 84
    color: band % 2 === 0 ? Theme.billingBand : "transparent"
    Column {
        anchors.fill: parent
        anchors.leftMargin: band.w / 40
        anchors.rightMargin: band.w / 40
        anchors.topMargin: 18
        spacing: 18
        Repeater {
            model: 2
            Item {
                width: parent.width
                height: 14
                AppLoading { anchors.left: parent.left; width: band.w * 0.25; height: 14 }
                AppLoading { anchors.right: parent.right; width: band.w * 0.1; height: 14 }
            }
        }
    }
}
