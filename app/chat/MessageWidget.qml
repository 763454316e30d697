pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat
import Pexa.Student.Media

// One message of a conversation: a text or file bubble on the own (end) or the
// other (start) side, its time and marks, the upload ring, the voice player,
// and in teacher mode the pin control beside text bubbles (rules in ChatRules).
Item {
    id: root
    required property ChatController controller
    // The same controller for its 64-bit playback fields, which have no QML type.
    readonly property var playback: controller
    property real messageId: 0
    property string message: ""
    property string type: ""
    property string file: ""
    property string fileName: ""
    property string createdAt: ""
    property var readAt: null
    property int pinned: 0
    property bool isMine: true
    property bool isTeacher: false
    property real progress: 0
    property bool pending: false
    property bool failed: false
    signal pin()

    readonly property real w: AppShell.width
    readonly property var rules: ChatRules.bubble(type, isMine, isTeacher, pending, failed, readAt)
    readonly property string time: ChatRules.timeText(createdAt)
    readonly property real side: w / 64

    implicitWidth: w
    implicitHeight: line.height + w / 160

    Row {
        id: line
        objectName: "messageRow"
        spacing: root.w / 160
        // Own messages at the end side, the other's at the start side (an x, so a
        // reused delegate never keeps the anchor of its last row).
        x: root.isMine !== root.LayoutMirroring.enabled ? root.width - width - root.side : root.side

        // The pin control before an own bubble, after the other's.
        PinSlot { active: root.rules.pin && root.isMine }
        // Files of their own: Qt 6.4's Loader cannot build a bound inline Component.
        Loader {
            id: bubble
            readonly property url page: root.rules.text ? "TextBubble.qml" : "FileBubble.qml"
            onPageChanged: setSource(page, {host: root})
            Component.onCompleted: setSource(page, {host: root})
        }
        PinSlot { active: root.rules.pin && !root.isMine }
    }

    // The pin control only where it shows (teacher mode, text bubbles): a
    // conversation holds many rows. A file of its own, as the bubbles.
    component PinSlot: Loader {
        // Nothing once a reused row no longer shows it.
        width: item ? (item as PinBadge).implicitWidth : 0
        height: item ? (item as PinBadge).implicitHeight : 0
        anchors.verticalCenter: parent.verticalCenter
        Component.onCompleted: setSource("PinBadge.qml", {host: root})
    }
}
