import QtQuick
import QtQuick.Controls
import QtMultimedia
import Pexa
import Pexa.Student.Stories

// A video file item: the player at the video's own aspect once it has opened
// the file, a spinner before, the text when the file cannot be had.
Rectangle {
    id: content
    required property StoryItem item
    color: Theme.mediaBlack

    StoryVideoState {
        id: video
        onPlayingChanged: video.playing ? player.play() : player.pause()
    }
    MediaPlayer {
        id: player
        objectName: "storyPlayer"
        source: video.source
        videoOutput: output
        audioOutput: AudioOutput {}
        onMediaStatusChanged: {
            if (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia)
                video.playerInitialised()
            else if (player.mediaStatus === MediaPlayer.InvalidMedia)
                video.playerFailed()
            else if (player.mediaStatus === MediaPlayer.EndOfMedia && content.item.untilVideoEnd)
                content.item.controller.next()
        }
        onErrorOccurred: video.playerFailed()
    }
    VideoOutput {
        id: output
        anchors.fill: parent
        visible: video.ready
        fillMode: VideoOutput.PreserveAspectFit
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 70
        height: 70
        running: video.loading
        visible: running
        palette.dark: Theme.mediaWhite
    }
    Label {
        objectName: "storyVideoFailed"
        anchors.centerIn: parent
        visible: video.failed
        text: "Media failed to load."
        color: Theme.mediaWhite
    }
    Component.onCompleted: {
        video.item = content.item
        video.start()
    }
    Component.onDestruction: {
        video.dispose()
        player.stop()
    }
}
