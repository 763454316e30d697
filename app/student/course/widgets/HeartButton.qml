import QtQuick
import QtQuick.Window
import Pexa
import Pexa.Student.Course

// The favourite heart: our vector file's first artboard, scaled to fit and
// centred; its "Pressed" input plays the change. The file is chosen once,
// from `favorite` by `follow`, when the button is made and when a list reuses it.
Tappable {
    id: button
    property bool favorite: false
    property real plate: 24
    readonly property HeartFile heart: file

    // An accepted favourite change: the heart fills or empties.
    function play() {
        if (file.hasPressedInput)
            file.pressed = !file.pressed
    }
    // A list that reuses its cards: the heart of the card's new record.
    function follow() {
        file.source = button.favorite ? "assets/rive/heart7.riv" : "assets/rive/heart6.riv"
        file.reset()
    }

    text: Translation.t("Favorite")
    Accessible.name: text
    focusPolicy: Qt.TabFocus
    implicitWidth: plate * 1.6
    implicitHeight: plate * 1.6
    padding: 0

    HeartFile {
        id: file
        Component.onCompleted: button.follow()
    }

    background: Rectangle {
        radius: width / 4
        color: Theme.background
    }
    // One picture per look, shared by every heart of that size through the picture cache.
    Image {
        objectName: "heartPicture"
        anchors.centerIn: parent
        width: button.plate
        height: button.plate
        sourceSize.width: Math.ceil(Math.max(1, width) * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(Math.max(1, height) * Screen.devicePixelRatio)
        source: file.picture
        scale: file.scale
        Behavior on scale { NumberAnimation { duration: file.durationMs / 2 } }
    }
}
