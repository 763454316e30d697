pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// A text message: as wide as its text up to 60 % of the window, the time under it.
Rectangle {
    id: bubble
    objectName: "textBubble"
    required property MessageWidget host
    readonly property real pad: host.w / 110
    radius: host.w / 100
    color: host.isMine ? Theme.chatOwnBubble : Theme.chatOtherBubble
    width: Math.max(body.width, meta.width) + 2 * pad
    height: body.height + meta.height + 2.5 * pad
    Label {
        id: body
        objectName: "messageText"
        // Physical sides: a right-to-left text sits on the right.
        LayoutMirroring.enabled: false
        x: bubble.pad
        y: bubble.pad
        width: Math.min(implicitWidth, bubble.host.w * 0.6 - 2 * bubble.pad)
        text: ChatRules.shownText(bubble.host.message, bubble.host.isMine)
        wrapMode: Text.Wrap
        font.family: AppShell.fontFor(text)
        font.pixelSize: bubble.host.w / 90
        color: Theme.textDark
        horizontalAlignment: ChatRules.isRightToLeft(text) ? Text.AlignRight : Text.AlignLeft
    }
    MessageMeta {
        id: meta
        host: bubble.host
        anchors.right: parent.right
        anchors.rightMargin: bubble.pad
        anchors.bottom: parent.bottom
        anchors.bottomMargin: bubble.pad * 0.6
    }
}
