pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// An audio or video position bar: how far the medium has loaded below, the
// playing position above, the remaining time at the bottom end. Durations in
// milliseconds.
Item {
    id: bar
    property real audioLength: 0
    property real playedPosition: 0
    property real loadedPosition: 0
    property bool showRemaining: true
    readonly property real trackHeight: 2.0
    // The value being dragged; none (-1) outside a drag.
    property real dragged: -1
    readonly property bool hasLength: audioLength > 0
    readonly property string remaining: hasLength ? MediaRules.remainingText(audioLength - playedPosition) : ""
    signal seekEnd(real ms)

    implicitHeight: 24

    component Track: Rectangle {
        id: track
        required property Slider slider
        required property color active
        required property color inactive
        readonly property rect box: MediaRules.trackRect(Qt.rect(slider.leftPadding, slider.topPadding,
                                                                 slider.availableWidth, slider.availableHeight),
                                                         bar.trackHeight)
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        color: inactive
        Rectangle {
            width: track.slider.visualPosition * parent.width
            height: parent.height
            color: track.active
        }
    }

    function release(slider: Slider) {
        const value = slider.value
        dragged = -1
        seekEnd(MediaRules.roundMs(value))
    }

    Slider {
        id: lower
        objectName: "loadedSlider"
        anchors.fill: parent
        padding: 0
        from: 0
        to: Math.max(bar.audioLength, 0)
        value: Math.min(bar.loadedPosition, bar.audioLength)
        enabled: bar.hasLength
        Accessible.name: Translation.t("Loaded")
        background: Track {
            slider: lower
            active: Theme.seekLoaded
            inactive: Theme.seekTrack
        }
        handle: Item {}
        onMoved: bar.dragged = value
        onPressedChanged: if (!pressed) bar.release(lower)
    }

    Slider {
        id: upper
        objectName: "playedSlider"
        anchors.fill: parent
        padding: 0
        from: 0
        to: Math.max(bar.audioLength, 0)
        value: Math.min(bar.dragged >= 0 ? bar.dragged : bar.playedPosition, bar.audioLength)
        enabled: bar.hasLength
        Accessible.name: Translation.t("Position")
        background: Track {
            slider: upper
            active: Theme.brand
            inactive: "transparent"
        }
        handle: Rectangle {
            visible: bar.hasLength
            x: upper.leftPadding + upper.visualPosition * upper.availableWidth - width / 2
            y: upper.topPadding + upper.availableHeight / 2 - height / 2
            width: 12
            height: 12
            radius: 6
            color: Theme.brand
        }
        onMoved: bar.dragged = value
        onPressedChanged: if (!pressed) bar.release(upper)
    }

    Label {
        objectName: "remainingTime"
        visible: bar.showRemaining && bar.hasLength
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        font.pixelSize: 12
        text: bar.remaining
    }
}
