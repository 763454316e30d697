import QtQuick
import QtQuick.Controls
import Pexa

// The course form's intro: a dashed frame (6 on, 6 off, corners of 12), black
// with an intro and blue without. With one it shows its name and a control that
// removes it; without one the attach picture and "Attach Intro". A tap on the
// frame picks an intro (a chosen one goes first).
Tappable {
    id: area
    property string name: ""
    readonly property bool chosen: name !== ""
    signal pick()
    signal remove()

    height: 72
    text: chosen ? Translation.t("Attach Intro") + ": " + name : Translation.t("Attach Intro")
    onClicked: area.pick()

    Canvas {
        id: frame
        anchors.fill: parent
        property color stroke: area.chosen ? Theme.introChosen : Theme.introMissing
        property bool focused: area.activeFocus
        onStrokeChanged: requestPaint()
        onFocusedChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const inset = frame.focused ? 1.5 : 0.5
            ctx.lineWidth = frame.focused ? 3 : 1
            ctx.strokeStyle = frame.stroke
            ctx.setLineDash([6, 6])
            ctx.beginPath()
            ctx.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset, 12, 12)
            ctx.stroke()
        }
    }

    Row {
        objectName: "introRow"
        anchors.centerIn: parent
        spacing: 12
        AppIcon {
            visible: !area.chosen
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            asset: "assets/images/attach.svg"
            vector: true
        }
        Label {
            objectName: "introName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, area.width - 100)
            elide: Text.ElideMiddle
            text: area.chosen ? area.name : Translation.t("Attach Intro")
            font.pixelSize: 16
            font.family: AppShell.fontFor(text)
            color: area.chosen ? Theme.introChosen : Theme.introMissing
        }
        IconButton {
            objectName: "removeIntro"
            visible: area.chosen
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            text: Translation.t("Remove the intro")
            asset: "assets/images/deletefile.svg"
            vector: true
            onClicked: area.remove()
        }
    }
}
