pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat
import Pexa.Student.Media

// A file message, a third of the window wide: the chip with the type badge and
// the name (a tap opens it, or sends a failed upload again), or for a voice
// note the player; the time and the mark beside it.
Rectangle {
    id: bubble
    objectName: "fileBubble"
    required property MessageWidget host
    readonly property real w: host.w
    readonly property real pad: w / 160
    readonly property real chipWidth: width - meta.width - 3 * pad
    radius: w / 100
    color: host.isMine ? Theme.chatOwnBubble : Theme.chatOtherBubble
    width: w / 3
    height: w / 32 + 2 * pad

    ChatButton {
        id: chip
        objectName: "fileChip"
        readonly property string name: ChatRules.shownName(bubble.host.fileName, bubble.host.isMine)
        visible: !bubble.host.rules.player
        anchors.left: parent.left
        anchors.leftMargin: bubble.pad
        anchors.verticalCenter: parent.verticalCenter
        width: bubble.chipWidth
        height: bubble.w / 32
        enabled: bubble.host.rules.tap !== "nothing"
        text: bubble.host.rules.tap === "retry" ? Translation.t("Send the file again")
                                                : Translation.t("Open file") + " " + name
        contentItem: Row {
            spacing: bubble.w / 160
            MessageBadge {
                host: bubble.host
            }
            Label {
                objectName: "fileName"
                anchors.verticalCenter: parent.verticalCenter
                width: bubble.chipWidth - bubble.w / 32 - bubble.w / 160
                text: chip.name
                elide: Text.ElideRight
                maximumLineCount: 1
                // Beside the badge, on the reading side.
                horizontalAlignment: Text.AlignLeft
                font.family: AppShell.fontFor(text)
                font.pixelSize: bubble.w / 100
                color: Theme.textDark
            }
        }
        onActivated: {
            if (bubble.host.rules.tap === "retry")
                bubble.host.controller.retryUpload(bubble.host.messageId)
            else
                ChatRules.openFile(bubble.host.type, bubble.host.file)
        }
    }

    // Left to right in both languages.
    Row {
        id: voice
        objectName: "voicePlayer"
        readonly property bool thisPlays: bubble.host.playback.playingMessageId === bubble.host.messageId
        readonly property bool playing: thisPlays && bubble.host.controller.playerState === 1
        visible: bubble.host.rules.player
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        x: bubble.LayoutMirroring.enabled ? bubble.width - width - bubble.pad : bubble.pad
        anchors.verticalCenter: parent.verticalCenter
        width: bubble.chipWidth
        spacing: bubble.w / 160
        MessageBadge {
            host: bubble.host
        }
        ChatButton {
            objectName: "playButton"
            anchors.verticalCenter: parent.verticalCenter
            width: bubble.w / 48
            height: width
            text: voice.playing ? Translation.t("Pause voice note") : Translation.t("Play voice note")
            contentItem: AppIcon {
                vector: true
                asset: voice.playing ? "assets/images/voice_pause.svg" : "assets/images/voice_play.svg"
            }
            onActivated: bubble.host.controller.playVoice(bubble.host.messageId, bubble.host.file)
        }
        SeekBar {
            objectName: "voiceSeekBar"
            anchors.verticalCenter: parent.verticalCenter
            width: bubble.chipWidth - bubble.w / 32 - bubble.w / 48 - 2 * voice.spacing
            height: bubble.w / 64
            showRemaining: false
            audioLength: voice.thisPlays ? bubble.host.playback.audioDuration : 0
            playedPosition: voice.thisPlays ? bubble.host.playback.audioPosition : 0
            loadedPosition: playedPosition
            onSeekEnd: ms => bubble.host.controller.seekVoice(ms)
        }
    }

    MessageMeta {
        id: meta
        host: bubble.host
        anchors.right: parent.right
        anchors.rightMargin: bubble.pad
        anchors.verticalCenter: parent.verticalCenter
    }
}
