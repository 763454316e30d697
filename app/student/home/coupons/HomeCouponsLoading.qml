import QtQuick
import Pexa

// The coupons strip while the home payload loads: one bar as wide as the window.
AppLoading {
    objectName: "homeCouponsLoading"
    readonly property real w: AppShell.width
    width: w
    height: w / 25.6
    radius: 6
}
