import QtQuick
import QtWebEngine
import Pexa
import Pexa.Student.Media

// A web view whose scripts run through `host`: it loads only addresses the
// media rules allow, refuses other schemes and new windows, and runs each
// script in an isolated world.
Item {
    id: root
    required property ScriptHost host
    property url address
    readonly property bool allowed: MediaRules.webAddressAllowed(address)
    readonly property alias view: web
    // The scripts' own world (ApplicationWorld): they see the page's document, not its scripts.
    readonly property int isolatedWorld: 1

    WebEngineView {
        id: web
        objectName: "webView"
        anchors.fill: parent
        settings.playbackRequiresUserGesture: false
        settings.javascriptCanOpenWindows: false
        onLoadingChanged: info => {
            if (info.status === WebEngineView.LoadSucceededStatus)
                root.host.loadFinished(true)
            else if (info.status === WebEngineView.LoadFailedStatus)
                root.host.loadFinished(false)
        }
        onUrlChanged: root.host.pageAddressChanged(url)
        onNavigationRequested: request => {
            if (!MediaRules.webAddressAllowed(request.url))
                request.reject()
        }
        // Nothing handles the request, so no window opens.
        onNewWindowRequested: request => MediaRules.log("web view: a new window was refused")
    }

    Connections {
        target: root.host
        function onRunRequested(id: int, script: string) {
            web.runJavaScript(script, root.isolatedWorld, result => root.host.answer(id, result))
        }
        function onDisposedChanged() {
            if (root.host.disposed)
                web.stop()
        }
    }

    // Loads the address again after a failure.
    function retry() {
        if (!allowed)
            start(address)
        else if (String(web.url) === String(address))
            web.reload()
        else
            web.url = address
    }

    // Loads `to` once the page has its arguments.
    function start(to: url) {
        address = to
        host.address = to
        if (allowed) {
            web.url = to
        } else {
            MediaRules.log("web view: refused an address that is not http(s)")
            host.loadFinished(false)
        }
    }
}
