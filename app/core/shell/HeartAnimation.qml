import QtQuick
import Pexa

// A heart of ours: filled for a favourite, an outline otherwise; it pops once
// when it appears.
Item {
    id: heart
    implicitWidth: 28
    implicitHeight: 28
    property bool filled: false

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            const line = Math.max(1.5, width / 14)
            const w = width - 2 * line, h = height - 2 * line
            ctx.reset()
            ctx.translate(line, line)
            ctx.beginPath()
            ctx.moveTo(w * 0.5, h * 0.3)
            ctx.bezierCurveTo(w * 0.5, h * 0.27, w * 0.45, h * 0.15, w * 0.25, h * 0.15)
            ctx.bezierCurveTo(0, h * 0.15, 0, h * 0.45, 0, h * 0.45)
            ctx.bezierCurveTo(0, h * 0.6, w * 0.2, h * 0.77, w * 0.5, h * 0.95)
            ctx.bezierCurveTo(w * 0.8, h * 0.77, w, h * 0.6, w, h * 0.45)
            ctx.bezierCurveTo(w, h * 0.45, w, h * 0.15, w * 0.75, h * 0.15)
            ctx.bezierCurveTo(w * 0.6, h * 0.15, w * 0.5, h * 0.27, w * 0.5, h * 0.3)
            ctx.closePath()
            ctx.lineWidth = line
            ctx.strokeStyle = heart.filled ? Theme.error : Theme.hint
            ctx.fillStyle = Theme.error
            if (heart.filled)
                ctx.fill()
            ctx.stroke()
        }
    }
    onFilledChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()

    SequentialAnimation on scale {
        running: true
        NumberAnimation { from: 0.6; to: 1.15; duration: 180; easing.type: Easing.OutQuad }
        NumberAnimation { to: 1; duration: 120 }
    }
}
