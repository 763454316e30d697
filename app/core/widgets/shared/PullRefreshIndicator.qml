import QtQuick
import Pexa

// The pull-to-refresh indicator of a Flickable, placed over its top: a ring
// that fills as the list is pulled down and, once a pull past `threshold` has
// started a reload, turns until `refreshing` ends. It animates nothing else.
Item {
    id: indicator
    required property Flickable flickable
    property real threshold: 60
    property bool refreshing: false
    // From the list's top, which a list view with a header starts above 0.
    readonly property real pull: Math.max(0, flickable.originY - flickable.contentY)
    readonly property real progress: Math.min(1, pull / Math.max(1, threshold))
    objectName: "pullRefreshIndicator"
    width: 36
    height: 36
    visible: pull > 1 || refreshing
    y: flickable.y + (refreshing ? 12 : Math.min(pull, threshold) - height / 2)
    opacity: refreshing ? 1 : progress
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Translation.t("Refresh")

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.background
        border.color: Theme.cardBorder
    }
    Canvas {
        id: ring
        anchors.fill: parent
        anchors.margins: 8
        // A quarter left open while turning, as the pull's share otherwise.
        readonly property real sweep: indicator.refreshing ? 0.75 : indicator.progress * 0.8
        readonly property color stroke: Theme.brand
        onSweepChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (sweep <= 0)
                return
            ctx.lineWidth = 2.5
            ctx.lineCap = "round"
            ctx.strokeStyle = stroke
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 1.5, -Math.PI / 2, -Math.PI / 2 + sweep * 2 * Math.PI)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            running: indicator.refreshing && indicator.visible
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
