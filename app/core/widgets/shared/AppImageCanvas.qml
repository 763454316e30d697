import QtQuick

// AppImage's picture where the scene graph draws in software (no shaders):
// painted into a canvas clipped to the curved corners, from the image at its
// file's size.
Canvas {
    id: canvas
    property Image image: null
    property real topRadius: 0
    property real bottomRadius: 0

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onTopRadiusChanged: requestPaint()
    onBottomRadiusChanged: requestPaint()
    // The canvas draws from its own copy of the picture, loaded by address.
    function follow() {
        if (image && image.status === Image.Ready)
            loadImage(image.source)
        requestPaint()
    }
    onImageChanged: follow()
    onImageLoaded: requestPaint()
    Connections {
        target: canvas.image
        function onStatusChanged() { canvas.follow() }
    }
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const image = canvas.image
        if (!image || image.status !== Image.Ready || width <= 0 || height <= 0)
            return
        const t = Math.min(topRadius, width / 2, height / 2)
        const b = Math.min(bottomRadius, width / 2, height / 2)
        ctx.beginPath()
        ctx.moveTo(t, 0)
        ctx.lineTo(width - t, 0)
        ctx.arcTo(width, 0, width, t, t)
        ctx.lineTo(width, height - b)
        ctx.arcTo(width, height, width - b, height, b)
        ctx.lineTo(b, height)
        ctx.arcTo(0, height, 0, height - b, b)
        ctx.lineTo(0, t)
        ctx.arcTo(0, 0, t, 0, t)
        ctx.closePath()
        ctx.clip()
        const iw = image.implicitWidth, ih = image.implicitHeight
        const s = Math.max(width / iw, height / ih)
        ctx.drawImage(image, (width - iw * s) / 2, (height - ih * s) / 2, iw * s, ih * s)
    }
}
