pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The time of a message and, for own messages, the read, pending or failed mark.
Row {
    id: meta
    required property MessageWidget host
    spacing: host.w / 320
    Label {
        objectName: "messageTime"
        anchors.verticalCenter: parent.verticalCenter
        text: meta.host.time
        color: Theme.chatTime
        font.pixelSize: meta.host.w / 120
    }
    // The picture alone (no AppIcon frame): one item a message.
    AssetImage {
        objectName: "messageMark"
        readonly property string mark: meta.host.rules.mark
        visible: mark !== "none"
        anchors.verticalCenter: parent.verticalCenter
        width: meta.host.w / 90
        height: width
        vector: true
        asset: mark === "double" ? "assets/images/double_check.svg"
             : mark === "single" ? "assets/images/single_check.svg"
             : mark === "pending" ? "assets/images/msg_pending.svg"
             : mark === "failed" ? "assets/images/msg_failed.svg" : ""
    }
}
