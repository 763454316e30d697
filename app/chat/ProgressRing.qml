import QtQuick
import Pexa

// A circular progress ring: `value` from 0 to 1, drawn clockwise from the top.
Item {
    id: ring
    property real value: 0
    property real lineWidth: 3
    property color color: Theme.chatBadge
    property color trackColor: Theme.chatUnpinned
    onValueChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - ring.lineWidth / 2
            ctx.lineWidth = ring.lineWidth
            ctx.strokeStyle = ring.trackColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = ring.color
            ctx.beginPath()
            const v = Math.max(0, Math.min(1, ring.value))
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * v)
            ctx.stroke()
        }
    }
}
