import QtQuick
import Pexa

// A placeholder box with a shimmer that sweeps left to right every 1.5 s.
Item {
    id: box
    property real radius: 15
    property color baseColor: Theme.placeholder
    property color highlightColor: Theme.shimmer
    property real margin: 0

    Rectangle {
        id: shape
        anchors.fill: parent
        anchors.margins: box.margin
        radius: box.radius
        color: box.baseColor
        clip: true

        Rectangle {
            id: sweep
            width: shape.width
            height: shape.height
            radius: box.radius
            // Both renderers pad the ends with the outer stops' colour.
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.35; color: box.baseColor }
                GradientStop { position: 0.5; color: box.highlightColor }
                GradientStop { position: 0.65; color: box.baseColor }
            }
            NumberAnimation on x {
                from: -shape.width
                to: shape.width
                duration: 1500
                loops: Animation.Infinite
                running: box.visible
            }
        }
    }
}
