pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The coupons strip while the home payload loads.
Row {
    id: row
    objectName: "homeCouponsLoading"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    x: w / 80
    spacing: w / 100
    Repeater {
        model: 4
        delegate: AppLoading { width: row.w / 5; height: row.w / 14; radius: 12 }
    }
}
