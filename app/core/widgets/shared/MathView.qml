import QtQuick
import Pexa

// One TeX formula typeset as display math (KaTeX, from the resources), left to
// right in both languages. `tex` is the formula without delimiters ("$$");
// an empty one shows nothing and loads no web page. The view's implicit size
// is the formula's; a formula wider than the view is scaled down to fit. Until
// the first answer it keeps one line's height. With `picture` it shows the
// cached picture of the one typesetting page instead of a page of its own.
Item {
    id: view
    property string tex
    property color color: Theme.text
    property real pixelSize: 16
    // Shows the cached picture of the formula, drawn once by the one typesetting page
    // (MathPictures), instead of a web page of its own: for lists of many formulas.
    property bool picture: false
    // The picture form's {source, width, height, failed}; {} until drawn.
    property var drawn: ({})

    // The formula's box at `pixelSize`, in logical pixels (0 × 0 until typeset).
    readonly property real naturalWidth: picture ? (drawn.width ?? 0) : webView ? webView.boxWidth : 0
    readonly property real naturalHeight: picture ? (drawn.height ?? 0) : webView ? webView.boxHeight : 0
    readonly property bool typeset: naturalWidth > 0 && naturalHeight > 0
    // Typeset in KaTeX's own faces (before, a fallback face may show: screenshots wait for it).
    readonly property bool facesIn: typeset && (picture || (webView !== null && webView.facesIn))
    // KaTeX could not read the formula: its source shows in red.
    readonly property bool failed: picture ? (drawn.failed ?? false) : webView ? webView.failed : false
    readonly property real scale: MathText.fitScale(naturalWidth, width)
    readonly property bool shown: MathText.hasFormula(tex)
    // The page behind the formula (tests read it).
    readonly property MathWebView webView: web.item as MathWebView

    visible: shown
    // A formula too wide even at the least zoom is cut at the view's edge.
    clip: true
    implicitWidth: shown ? naturalWidth : 0
    implicitHeight: !shown ? 0 : typeset ? Math.ceil(naturalHeight * scale) : MathText.placeholderHeight(pixelSize)
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Equation
    Accessible.name: tex

    // The web view keeps its first size: a page made larger later may go on
    // showing only its first area, so it starts as wide as the view and a few
    // lines high, and the view crops it to the formula. It moves to centre the
    // formula, which the page draws at its top left.
    function askPicture() {
        // `shown` may not have followed `tex` yet.
        drawn = picture && MathText.hasFormula(tex) ? MathPictures.picture(tex, color, pixelSize, view) : ({})
    }
    onTexChanged: askPicture()
    onColorChanged: askPicture()
    onPixelSizeChanged: askPicture()
    onPictureChanged: askPicture()
    Window.onWindowChanged: askPicture()
    Component.onCompleted: askPicture()
    Connections {
        target: MathPictures
        enabled: view.picture && view.shown && view.drawn.source === undefined
        function onReady(key) { view.askPicture() }
    }
    Image {
        objectName: "mathPicture"
        visible: view.picture && view.typeset
        x: Math.max(0, Math.floor((view.width - width) / 2))
        width: view.naturalWidth * view.scale
        height: view.naturalHeight * view.scale
        source: view.picture ? (view.drawn.source ?? "") : ""
        cache: false
        smooth: true
        mipmap: true
    }

    Loader {
        id: web
        active: view.shown && !view.picture
        x: view.typeset ? Math.max(0, Math.floor((view.width - view.naturalWidth * view.scale) / 2)) : 0
        width: Math.max(1, view.width)
        height: Math.max(Math.ceil(view.naturalHeight * view.scale), Math.ceil(MathText.boundedPixelSize(view.pixelSize) * 5))
        source: "MathWebView.qml"
        onLoaded: {
            item.tex = Qt.binding(() => view.tex)
            item.textColor = Qt.binding(() => view.color)
            item.pixelSize = Qt.binding(() => view.pixelSize)
            item.zoom = Qt.binding(() => view.scale)
        }
    }
}
