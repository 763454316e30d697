pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The attachment panel over the bottom of the conversation: a clear layer that
// closes it, then "Audio" and "File", each fading in and sliding up as the
// page's state plays its steps.
Item {
    id: panel
    required property ChatController controller
    required property ChatMessagesState pageState
    // Where the entries stand: the bottom of the conversation.
    property real entriesBottom: height
    readonly property real w: AppShell.width
    readonly property real entryHeight: w / 22

    // A tap beside the entries closes the panel.
    ChatButton {
        objectName: "attachVeil"
        anchors.fill: parent
        visible: panel.controller.isAttachOpen
        text: Translation.t("Close the attachments")
        background: Rectangle {
            color: Theme.chatVeil
        }
        onActivated: panel.controller.toggleAttachAnimation()
    }

    Column {
        y: panel.entriesBottom - height
        width: parent.width
        Entry {
            id: audio
            objectName: "attachAudio"
            label: Translation.t("Audio")
            iconAsset: "assets/images/aud_msg.svg"
            onActivated: panel.controller.pickAudio()
        }
        Entry {
            id: file
            objectName: "attachFile"
            label: Translation.t("File")
            iconAsset: "assets/images/doc_msg.svg"
            onActivated: panel.controller.pickAnyFile()
        }
    }

    Connections {
        target: panel.pageState
        function onAttachStep(entry: string, forward: bool) {
            (entry === "audio" ? audio : file).play(forward)
        }
    }

    component Entry: ChatButton {
        id: entry
        property string label
        property string iconAsset
        // 0: hidden below, 1: in place.
        property real shown: 0
        function play(forward: bool) {
            slide.stop()
            slide.to = forward ? 1 : 0
            slide.start()
        }
        width: panel.width
        height: panel.entryHeight
        text: label
        visible: shown > 0
        opacity: shown
        transform: Translate {
            y: entry.height * (3 - 4.2 * entry.shown)
        }
        NumberAnimation {
            id: slide
            target: entry
            property: "shown"
            duration: 200
            easing.type: Easing.OutCubic
        }
        background: Rectangle {
            color: Theme.chatOtherBubble
            border.width: entry.visualFocus ? 2 : 0
            border.color: Theme.chatPinned
        }
        contentItem: Row {
            spacing: panel.w / 100
            leftPadding: panel.w / 64
            rightPadding: panel.w / 64
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: panel.entryHeight * 0.7
                height: width
                radius: width / 2
                color: Theme.chatBadge
                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.6
                    height: width
                    vector: true
                    tint: Theme.textOnPrimary
                    asset: entry.iconAsset
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.label
                color: Theme.textDark
                font.pixelSize: panel.w / 90
            }
        }
    }
}
