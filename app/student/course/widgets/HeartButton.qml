import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The favourite heart: our vector file's first artboard, scaled to fit and
// centred; its "Pressed" input plays the change. The file is chosen once,
// from `favorite` when the button is made.
AbstractButton {
    id: button
    property bool favorite: false
    property real plate: 24
    readonly property HeartFile heart: file

    // An accepted favourite change: the heart fills or empties.
    function play() {
        if (file.hasPressedInput)
            file.pressed = !file.pressed
    }

    text: Translation.t("Favorite")
    Accessible.name: text
    focusPolicy: Qt.TabFocus
    implicitWidth: plate * 1.6
    implicitHeight: plate * 1.6
    padding: 0

    HeartFile {
        id: file
        Component.onCompleted: source = button.favorite ? "assets/rive/heart7.riv" : "assets/rive/heart6.riv"
    }

    background: Rectangle {
        radius: width / 4
        color: Theme.background
    }
    contentItem: Item {}
    Canvas {
        id: canvas
        objectName: "heartCanvas"
        anchors.centerIn: parent
        width: button.plate
        height: button.plate
        scale: file.scale
        Behavior on scale { NumberAnimation { duration: file.durationMs / 2 } }
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!file.loaded)
                return
            const s = Math.min(width / file.viewWidth, height / file.viewHeight) * 0.9
            ctx.translate((width - file.viewWidth * s) / 2, (height - file.viewHeight * s) / 2)
            ctx.scale(s, s)
            ctx.path = file.path
            ctx.fillStyle = file.fill
            ctx.fill()
            ctx.lineWidth = file.strokeWidth
            ctx.strokeStyle = file.stroke
            ctx.stroke()
        }
        Connections {
            target: file
            function onLookChanged() { canvas.requestPaint() }
            function onLoadedChanged() { canvas.requestPaint() }
        }
    }
}
