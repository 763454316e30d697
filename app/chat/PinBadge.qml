pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The pin control beside a teacher's text bubble.
ChatButton {
    id: pinBadge
    required property MessageWidget host
    objectName: "pinControl"
    implicitWidth: host.w / 48
    implicitHeight: implicitWidth
    text: host.pinned === 1 ? Translation.t("Unpin message") : Translation.t("Pin message")
    background: Rectangle {
        radius: width / 2
        color: pinBadge.host.pinned === 1 ? Theme.chatPinned : Theme.chatUnpinned
        border.width: pinBadge.visualFocus ? 2 : 0
        border.color: Theme.chatBadge
    }
    contentItem: AppIcon {
        asset: "assets/images/pin.svg"
        vector: true
        inset: pinBadge.host.w / 256
    }
    onActivated: host.pin()
}
