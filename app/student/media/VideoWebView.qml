import QtQuick
import Pexa
import Pexa.Student.Media

// Any video address in a web view; only its button closes the page.
Item {
    id: page
    objectName: "videoWebViewPage"
    focus: true
    property var args: ({})

    ScriptHost {
        id: host
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.mediaBlack
    }

    WebVideoView {
        id: webView
        anchors.fill: parent
        host: host
    }

    RoundBackButton {
        objectName: "videoBackButton"
        diameter: 40
        arrowSize: 20
        fill: Theme.translucentWhite
        bordered: false
        x: page.LayoutMirroring.enabled ? page.width - width - 16 : 16
        y: 16
        onClicked: Router.back()
    }

    // Leaving the app closes an in-page player's picture-in-picture.
    AppLifecycle {
        onChanged: (paused, hidden) => {
            if (paused)
                MediaRules.closePip()
            else
                MediaRules.log("video page: application state changed")
        }
    }

    // Back requests are declined: only the button closes the page.
    Keys.onEscapePressed: event => event.accepted = true
    Keys.onBackPressed: event => event.accepted = true

    Component.onCompleted: {
        args = Router.arguments
        // Opened from a teacher's lecture page that was left meanwhile: back at once.
        if (args.fromLecturePage === true && Constans.closingLecturePage) {
            Constans.closingLecturePage = false
            Qt.callLater(() => Router.back())
            return
        }
        webView.start(args.url ?? "")
    }
    Component.onDestruction: host.dispose()
}
