import QtQuick
import QtWebEngine
import Pexa

// The web page of one MathView: our local typesetting page, on a transparent
// ground, reached by nothing but its render call. It takes no input (taps go
// to what is below), shows no scroll bars or menu, loads nothing from outside
// and leaves the page for no other address or window.
WebEngineView {
    id: web
    objectName: "mathWebView"
    property string tex
    property color textColor
    property real pixelSize: 16
    property real zoom: 1
    property real boxWidth: 0
    property real boxHeight: 0
    property bool failed: false
    // The box was measured with the formula's own faces loaded.
    property bool facesIn: false
    // The page has its fonts and its render function.
    property bool pageReady: false
    // What was last sent, so only a change of TeX, colour or size renders again.
    property string sent: ""

    enabled: false
    activeFocusOnTab: false
    backgroundColor: "transparent"
    zoomFactor: zoom
    settings.showScrollBars: false
    settings.localContentCanAccessRemoteUrls: false
    settings.localContentCanAccessFileUrls: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.pluginsEnabled: false
    settings.autoLoadImages: false
    settings.focusOnNavigationEnabled: false
    settings.errorPageEnabled: false
    url: MathText.pageUrl

    onNavigationRequested: request => {
        if (!MathText.isPage(request.url)) {
            MathText.logConsole(1, "refused to leave the page", 0)
            request.reject()
        }
    }
    // Nothing takes the request: no window opens.
    onNewWindowRequested: request => MathText.logConsole(1, "refused a new window", 0)
    onContextMenuRequested: request => request.accepted = true
    onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) => MathText.logConsole(level, message, lineNumber)
    onTitleChanged: {
        if (title === "ready" && !pageReady) {
            pageReady = true
            renderNow()
        } else if (pageReady) {
            // The page tells the box of its latest formula in its title.
            const box = MathText.readBox(title)
            failed = box.failed
            facesIn = box.facesIn
            boxWidth = box.width
            boxHeight = box.height
        }
    }
    onLoadingChanged: info => {
        // A page loaded again (a renderer that went away) has to be typeset again.
        if (info.status === WebEngineView.LoadStartedStatus) {
            pageReady = false
            sent = ""
        } else if (info.status === WebEngineView.LoadSucceededStatus) {
            zoomFactor = zoom
        }
    }
    // A renderer that went away is started once more; a second loss leaves the placeholder.
    property bool reloaded: false
    onRenderProcessTerminated: (terminationStatus, exitCode) => {
        MathText.logConsole(2, "the renderer ended", exitCode)
        if (!reloaded) {
            reloaded = true
            reload()
        }
    }
    onZoomChanged: zoomFactor = zoom
    onTexChanged: renderNow()
    onTextColorChanged: renderNow()
    onPixelSizeChanged: renderNow()

    function renderNow() {
        if (!pageReady)
            return
        const call = MathText.renderCall(tex, textColor, pixelSize)
        if (call === sent)
            return
        sent = call
        facesIn = false
        // No answer is awaited (the box comes as the title): a view that goes
        // away leaves no script call waiting for it.
        runJavaScript(call)
    }
}
