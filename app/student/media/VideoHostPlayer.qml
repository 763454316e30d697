import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// The video host's player page in a web view, run by VideoWindowsState: its
// loading shows at once, a page that does not load (or not in time) shows the
// failure with a retry. The web view is made after the first frame, so the
// loading is on screen while the web engine starts.
Item {
    id: player
    objectName: "videoHostPlayer"
    property string url
    property var video: ({})
    property string copyrightJs
    property bool closesRoute: true
    // When the player goes away it closes with its latest reading, as a back request does.
    property bool resultOnClose: false
    property color backdrop: Theme.background
    property color textColor: Theme.textDark
    readonly property VideoWindowsState videoState: playerState
    readonly property real w: AppShell.width

    ScriptHost {
        id: scriptHost
    }

    VideoWindowsState {
        id: playerState
        host: scriptHost
        closesRoute: player.closesRoute
        onReloadRequested: (viewLoader.item as WebVideoView)?.retry()
    }

    Rectangle {
        anchors.fill: parent
        color: player.backdrop
    }

    Loader {
        id: viewLoader
        objectName: "webViewLoader"
        anchors.fill: parent
        onLoaded: (item as WebVideoView)?.start(player.url)
    }
    function showView() { viewLoader.setSource("WebVideoView.qml", { host: scriptHost }) }

    // The first frame (the loading) is drawn before the web view is made: the view
    // comes on the turn after that frame was asked for, or after 250 ms without frames.
    property bool frameAsked: false
    Connections {
        target: player.Window.window
        enabled: !player.frameAsked
        function onAfterAnimating() { player.frameAsked = true }
    }
    Timer {
        interval: player.frameAsked ? 0 : 250
        running: viewLoader.status === Loader.Null
        onTriggered: player.showView()
    }

    Rectangle {
        anchors.fill: parent
        visible: !playerState.ready
        color: player.backdrop
        BusyIndicator {
            objectName: "startSpinner"
            anchors.centerIn: parent
            visible: !playerState.failed
            running: visible
            palette.dark: Theme.primary
        }
        Column {
            objectName: "videoFailure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            visible: playerState.failed
            spacing: 16
            Label {
                objectName: "videoFailureText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Translation.t("The video could not be loaded")
                color: player.textColor
                font.pixelSize: Math.max(14, player.w / 80)
            }
            AppButton {
                objectName: "videoRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(120, player.w / 10)
                height: Math.max(36, player.w / 36)
                label: Translation.t("Try again")
                labelSize: Math.max(13, player.w / 100)
                focusPolicy: Qt.StrongFocus
                onClicked: playerState.retry()
            }
        }
    }

    // Starts the player once its properties are set.
    function begin() {
        playerState.video = player.video
        playerState.copyrightJs = player.copyrightJs
        playerState.start()
    }
    Component.onDestruction: {
        if (player.resultOnClose)
            playerState.backRequested()
        playerState.dispose()
    }
}
