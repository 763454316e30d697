pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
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
    // The software scene graph runs no shaders (offscreen test runs): a canvas paints the picture there.
    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software

    // Decoded at the size it is drawn (covering it), not at the file's size;
    // the canvas reads the file's size.
    Image {
        id: image
        visible: false
        source: view.source
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        sourceSize: view.software ? undefined : Qt.size(Math.ceil(Math.max(1, view.width) * Screen.devicePixelRatio),
                                                        Math.ceil(Math.max(1, view.height) * Screen.devicePixelRatio))
    }
    // The covering crop and the corners in one shader: no offscreen painting per picture.
    ShaderEffect {
        anchors.fill: parent
        visible: !view.software && image.status === Image.Ready && width > 0 && height > 0
        readonly property variant source: image
        readonly property size itemSize: Qt.size(width, height)
        readonly property rect crop: {
            const iw = Math.max(1, image.implicitWidth), ih = Math.max(1, image.implicitHeight)
            const s = Math.max(width / iw, height / ih)
            const fx = Math.min(1, width / (iw * s)), fy = Math.min(1, height / (ih * s))
            return Qt.rect((1 - fx) / 2, (1 - fy) / 2, fx, fy)
        }
        readonly property real topRadius: view.topRadius
        readonly property real bottomRadius: view.bottomRadius
        fragmentShader: "qrc:/shaders/roundedimage.frag.qsb"
    }
    // The canvas of the software scene graph once the picture is in, the
    // shimmer while it loads (unless the caller gives a placeholder), or the
    // error picture: never two of them, so one loader. They come by their files:
    // a bound component of this file shown through a Loader refuses to build
    // inside other files' delegates.
    Loader {
        id: look
        anchors.fill: parent
        source: view.software && image.status === Image.Ready ? "AppImageCanvas.qml"
              : view.placeholder === null && image.status === Image.Loading ? "AppLoading.qml"
              : image.status === Image.Error ? "AppImageError.qml" : ""
        onLoaded: {
            const canvas = item as AppImageCanvas
            const error = item as AppImageError
            if (canvas) {
                canvas.image = image
                canvas.topRadius = Qt.binding(() => view.topRadius)
                canvas.bottomRadius = Qt.binding(() => view.bottomRadius)
            } else if (error) {
                error.fillMode = Qt.binding(() => view.errorFit)
            } else {
                (item as AppLoading).radius = Qt.binding(() => view.radius)
            }
        }
    }
    // A caller's placeholder only while the picture loads.
    Loader {
        anchors.fill: parent
        active: view.placeholder !== null && image.status === Image.Loading
        sourceComponent: view.placeholder
    }
}
