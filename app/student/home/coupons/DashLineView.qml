pragma ComponentBehavior: Bound

import QtQuick
import Pexa
import Pexa.Student.Home

// The dashed separator between the strip's entries: small white dashes, one unit apart.
Column {
    id: dashes
    objectName: "dashLineView"
    readonly property real w: AppShell.width
    readonly property int count: HomeCouponRules.dashCount(w, Constans.isLargeScreen)
    Repeater {
        model: dashes.count
        delegate: Column {
            Item { width: 1; height: 1 }
            Rectangle {
                objectName: "dash"
                width: Math.max(1, dashes.w / 700)
                height: Math.max(1, dashes.w / 900)
                color: Theme.textOnPrimary
            }
        }
    }
}
