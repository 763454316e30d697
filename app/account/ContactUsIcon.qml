import QtQuick
import Pexa

// One social link of the contact page.
IconButton {
    id: button
    readonly property real w: Window.width > 0 ? Window.width : 1280
    width: w / 25.6
    height: width
    vector: true
}
