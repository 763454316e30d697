pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtMultimedia
import Pexa
import Pexa.Student.Media

// A native player for a network video file, with controls of our own.
Item {
    id: page
    objectName: "viewVideoPage"
    focus: true
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    property bool fullScreen: false
    property bool closed: false
    readonly property bool failed: player.error !== MediaPlayer.NoError
    readonly property bool loading: !failed && (player.mediaStatus === MediaPlayer.LoadingMedia
                                                || player.mediaStatus === MediaPlayer.NoMedia
                                                || player.mediaStatus === MediaPlayer.StalledMedia)
    readonly property var speeds: [0.75, 1.0, 1.25, 1.5, 1.75, 2.0]
    readonly property alias player: player
    // Milliseconds; the player's own properties are 64-bit, which the QML tools of Qt 6.4 cannot type.
    property real duration: 0
    property real position: 0
    Connections {
        target: player
        function onDurationChanged() {
            page.duration = MediaRules.number(player, "duration")
        }
        function onPositionChanged() {
            page.position = MediaRules.number(player, "position")
        }
    }

    Timer {
        id: closeSoon
        interval: 0
        onTriggered: Router.back()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.mediaBlack
    }

    MediaDevices {
        id: devices
    }
    AudioOutput {
        id: audio
    }
    MediaPlayer {
        id: player
        // Without a sound device Qt 6.4's FFmpeg back end crashes writing the sound: play it silent then.
        audioOutput: devices.audioOutputs.length > 0 ? audio : null
        videoOutput: output
    }

    ScreenAwake {
        active: !page.closed && String(player.source) !== "" && !page.failed
    }

    Item {
        id: stage
        objectName: "videoStage"
        // Normal: a 16:9 area in the middle; full screen: the whole page.
        width: page.fullScreen ? page.width : Math.min(page.width, page.height * 16 / 9)
        height: page.fullScreen ? page.height : width * 9 / 16
        anchors.centerIn: parent
        clip: true

        VideoOutput {
            id: output
            objectName: "videoOutput"
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
        }

        BusyIndicator {
            objectName: "videoSpinner"
            anchors.centerIn: parent
            running: page.loading
            visible: page.loading
        }

        AppIcon {
            objectName: "videoError"
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: page.failed
            asset: "assets/images/error.svg"
            vector: true
            tint: Theme.mediaWhite
        }

        // Double taps on either half jump back or forward, with a short flash.
        Row {
            anchors.fill: parent
            Repeater {
                model: 2
                delegate: Item {
                    id: half
                    required property int index
                    width: stage.width / 2
                    height: stage.height
                    TapHandler {
                        onDoubleTapped: {
                            page.jump(half.index === 0 ? -10000 : 10000)
                            flash.restart()
                        }
                    }
                    AppIcon {
                        id: chevron
                        anchors.centerIn: parent
                        width: page.w / 20
                        height: width
                        opacity: 0
                        asset: half.index === 0 ? "assets/video_icons/rewind.svg" : "assets/video_icons/fast-forward.svg"
                        vector: true
                    }
                    SequentialAnimation {
                        id: flash
                        NumberAnimation { target: chevron; property: "opacity"; from: 0; to: 1; duration: 120 }
                        NumberAnimation { target: chevron; property: "scale"; from: 1; to: 1.3; duration: 200 }
                        ParallelAnimation {
                            NumberAnimation { target: chevron; property: "opacity"; to: 0; duration: 250 }
                            NumberAnimation { target: chevron; property: "scale"; to: 1; duration: 250 }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: controls
            objectName: "videoControls"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: page.fullScreen ? 64 : 52
            color: Theme.controlsScrim
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            SeekBar {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 16
                audioLength: page.duration
                playedPosition: page.position
                loadedPosition: page.position
                showRemaining: false
                onSeekEnd: ms => player.setPosition(ms)
            }

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                spacing: 4
                IconButton {
                    objectName: "rewindButton"
                    text: Translation.t("Rewind")
                    width: 32
                    height: 32
                    asset: "assets/video_icons/rewind.svg"
                    vector: true
                    inset: 6
                    onClicked: page.jump(-10000)
                }
                IconButton {
                    objectName: "playPauseButton"
                    text: player.playbackState === MediaPlayer.PlayingState ? Translation.t("Pause") : Translation.t("Play")
                    width: 32
                    height: 32
                    asset: player.playbackState === MediaPlayer.PlayingState ? "assets/video_icons/pause.svg"
                                                                              : "assets/video_icons/resume.svg"
                    vector: true
                    inset: 6
                    onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                }
                IconButton {
                    objectName: "forwardButton"
                    text: Translation.t("Forward")
                    width: 32
                    height: 32
                    asset: "assets/video_icons/fast-forward.svg"
                    vector: true
                    inset: 6
                    onClicked: page.jump(10000)
                }
                IconButton {
                    objectName: "volumeButton"
                    text: audio.muted ? Translation.t("Sound on") : Translation.t("Sound off")
                    width: 32
                    height: 32
                    asset: audio.muted ? "assets/video_icons/volume_off.svg" : "assets/video_icons/volume_on.svg"
                    vector: true
                    inset: 6
                    onClicked: audio.muted = !audio.muted
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.mediaWhite
                    text: MediaRules.remainingText(page.position) + " / " + MediaRules.remainingText(page.duration)
                }
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                spacing: 4
                IconButton {
                    objectName: "speedButton"
                    text: Translation.t("Playback speed")
                    width: 40
                    height: 32
                    asset: "assets/video_icons/" + page.speedName(player.playbackRate) + ".svg"
                    vector: true
                    inset: 4
                    onClicked: page.nextSpeed()
                }
                IconButton {
                    objectName: "fullScreenButton"
                    text: page.fullScreen ? Translation.t("Leave full screen") : Translation.t("Full screen")
                    width: 32
                    height: 32
                    asset: page.fullScreen ? "assets/video_icons/exit_landscape_mode.svg"
                                           : "assets/video_icons/enter_landscape_mode.svg"
                    vector: true
                    inset: 6
                    onClicked: page.fullScreen = !page.fullScreen
                }
            }
        }
    }

    RoundBackButton {
        objectName: "videoBackButton"
        visible: !page.fullScreen
        diameter: page.w / 30
        x: page.LayoutMirroring.enabled ? page.width - width - 12 : 12
        y: 8
        onClicked: page.leave()
    }

    function speedName(rate: real): string {
        const names = ["0.75", "1.0", "1.25", "1.5", "1.75", "2.0"]
        const i = speeds.indexOf(rate)
        return names[i < 0 ? 1 : i]
    }
    function nextSpeed() {
        const i = speeds.indexOf(player.playbackRate)
        player.playbackRate = speeds[(i + 1) % speeds.length]
    }
    function jump(ms: real) {
        player.setPosition(Math.max(0, Math.min(page.duration, page.position + ms)))
    }
    // Back: leave full screen first, then close the page once.
    function leave() {
        if (fullScreen)
            fullScreen = false
        MediaRules.log("video page: portrait orientation and system overlays requested")
        if (closed)
            return
        closed = true
        player.stop()
        Router.back()
    }

    // Every lifecycle change but hiding pauses the video.
    AppLifecycle {
        objectName: "videoLifecycle"
        onChanged: (paused, hidden) => {
            if (!hidden)
                player.pause()
        }
    }

    Keys.onEscapePressed: leave()
    Keys.onBackPressed: leave()

    Component.onCompleted: {
        args = Router.arguments
        MediaRules.log("video page: portrait orientation and full-screen interface requested")
        if (Constans.videoOpenCancelled) {
            Constans.videoOpenCancelled = false
            closed = true
            closeSoon.start()
            return
        }
        player.source = args.url ?? args.videoUrl ?? ""
        player.play()
    }
    Component.onDestruction: {
        closed = true
        player.stop()
        player.source = ""
    }
}
