pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The number before sending starts, over the whole screen; nothing at -1.
Item {
    id: overlay
    objectName: "countDownWidget"
    readonly property ZavLiveStreamingController live: Registry.find("ZavLiveStreamingController") as ZavLiveStreamingController
    readonly property real w: AppShell.width
    readonly property bool shown: live !== null && live.countdown >= 0
    readonly property string number: live ? String(live.countdown) : ""

    // The outline first: black copies 2 px around, then the white number over them.
    Repeater {
        model: [[-2, -2], [0, -2], [2, -2], [-2, 0], [2, 0], [-2, 2], [0, 2], [2, 2]]
        delegate: Label {
            required property var modelData
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: modelData[0]
            anchors.verticalCenterOffset: modelData[1]
            visible: overlay.shown
            text: overlay.number
            font.bold: true
            font.pixelSize: Math.max(1, overlay.w / 4)
            color: Theme.mediaBlack
            Accessible.ignored: true
        }
    }
    Label {
        objectName: "countdownText"
        anchors.centerIn: parent
        visible: overlay.shown
        text: overlay.number
        font.bold: true
        font.pixelSize: Math.max(1, overlay.w / 4)
        color: Theme.mediaWhite
    }
}
