import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The number before sending starts, over the whole screen; nothing at -1.
Item {
    id: overlay
    objectName: "countDownWidget"
    readonly property ZavLiveStreamingController live: Registry.find("ZavLiveStreamingController") as ZavLiveStreamingController
    readonly property real w: Window.width > 0 ? Window.width : 1280

    Label {
        objectName: "countdownText"
        anchors.centerIn: parent
        visible: overlay.live !== null && overlay.live.countdown >= 0
        text: overlay.live ? String(overlay.live.countdown) : ""
        font.bold: true
        font.pixelSize: Math.max(1, overlay.w / 4)
        color: Theme.mediaWhite
        // The outline: a black copy drawn under the white number.
        style: Text.Outline
        styleColor: Theme.mediaBlack
    }
}
