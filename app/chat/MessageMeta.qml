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
    // A plain picture (as AppIcon draws a vector asset): one item a message.
    Image {
        objectName: "messageMark"
        readonly property string mark: meta.host.rules.mark
        visible: mark !== "none"
        anchors.verticalCenter: parent.verticalCenter
        width: meta.host.w / 90
        height: width
        fillMode: Image.PreserveAspectFit
        smooth: true
        sourceSize.width: Math.max(1, width * 2)
        sourceSize.height: Math.max(1, height * 2)
        source: mark === "double" ? "qrc:/assets/images/double_check.svg"
              : mark === "single" ? "qrc:/assets/images/single_check.svg"
              : mark === "pending" ? "qrc:/assets/images/msg_pending.svg"
              : mark === "failed" ? "qrc:/assets/images/msg_failed.svg" : ""
    }
}
