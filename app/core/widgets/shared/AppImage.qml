pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// A network image through the cache, fit cover and clipped to curved corners,
// with a placeholder while it loads and the error picture when it fails.
Item {
    id: view
    property url source
    property real radius: 0
    property bool topCurved: false
    property Component placeholder: null
    property int errorFit: Image.PreserveAspectCrop
    readonly property int status: image.status
    // Top-curved: 5 at the top, 1 at the bottom; the placeholder keeps the given radius.
    readonly property real topRadius: topCurved ? 5 : radius
    readonly property real bottomRadius: topCurved ? 1 : radius

    Image {
        id: image
        visible: false
        source: view.source
        asynchronous: true
        cache: true
        onStatusChanged: canvas.requestPaint()
    }
    // Painted rather than clipped: plain items clip to rectangles only.
    Canvas {
        id: canvas
        anchors.fill: parent
        visible: image.status === Image.Ready
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (image.status !== Image.Ready || width <= 0 || height <= 0)
                return
            const t = Math.min(view.topRadius, width / 2, height / 2)
            const b = Math.min(view.bottomRadius, width / 2, height / 2)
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
    // A caller's placeholder, or the shimmer, only while the picture loads. The
    // shimmer comes by its file: a bound component of this file shown through a
    // Loader refuses to build inside other files' delegates.
    Loader {
        anchors.fill: parent
        active: view.placeholder !== null && image.status === Image.Loading
        sourceComponent: view.placeholder
    }
    Loader {
        id: shimmer
        anchors.fill: parent
        active: view.placeholder === null && image.status === Image.Loading
        source: "AppLoading.qml"
    }
    Binding {
        target: shimmer.item
        property: "radius"
        value: view.radius
        when: shimmer.item !== null
    }
    Image {
        objectName: "errorImage"
        anchors.centerIn: parent
        width: view.width
        height: view.height
        visible: image.status === Image.Error
        source: visible ? "qrc:/assets/images/error_image.jpg" : ""
        fillMode: view.errorFit
    }
}
