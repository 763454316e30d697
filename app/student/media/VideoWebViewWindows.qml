import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// The desktop lecture video: the host's player page in a web view, polled
// once a second; closes with the watch result.
Item {
    id: page
    objectName: "videoWebViewWindowsPage"
    focus: true
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    readonly property alias pageState: videoState

    ScriptHost {
        id: host
    }

    VideoWindowsState {
        id: videoState
        host: host
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    WebVideoView {
        id: webView
        anchors.fill: parent
        host: host
    }

    Rectangle {
        anchors.fill: parent
        visible: !videoState.ready
        color: Theme.background
        BusyIndicator {
            objectName: "startSpinner"
            anchors.centerIn: parent
            running: parent.visible
            palette.dark: Theme.primary
        }
    }

    RoundBackButton {
        objectName: "videoBackButton"
        visible: videoState.ready
        diameter: page.w / 30
        x: page.LayoutMirroring.enabled ? page.width - width - 12 : 12
        y: 8
        onClicked: videoState.closeByButton()
    }

    Keys.onEscapePressed: videoState.backRequested()
    Keys.onBackPressed: videoState.backRequested()

    Component.onCompleted: {
        args = Router.arguments
        videoState.video = args.video
        videoState.copyrightJs = args.copyrightJs ?? ""
        webView.start(args.url ?? "")
        videoState.start()
    }
    Component.onDestruction: videoState.dispose()
}
