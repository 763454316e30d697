pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Chat

// The dark-blue badge with a file's type icon, and the ring of an own upload.
Item {
    id: badge
    required property MessageWidget host
    width: host.w / 32
    height: width
    ProgressRing {
        objectName: "uploadRing"
        anchors.fill: parent
        visible: badge.host.isMine && (badge.host.pending || badge.host.failed)
        value: badge.host.progress / 100
        lineWidth: badge.host.w / 400
        color: Theme.chatBadge
        trackColor: Theme.chatUnpinned
        // An upload's ring follows the bytes sent as they come.
        animated: false
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.78
        height: width
        radius: width / 2
        color: Theme.chatBadge
        AppIcon {
            objectName: "typeIcon"
            anchors.centerIn: parent
            width: parent.width * 0.6
            height: width
            vector: true
            tint: Theme.textOnPrimary
            asset: ChatRules.typeIcon(badge.host.type)
            visible: asset !== ""
        }
    }
}
