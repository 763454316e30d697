import QtQuick
import QtQuick.Shapes
import Pexa

// A circle filled clockwise from the top to `value` (0 to 1) with round line
// ends, and a label in its centre read left to right. The fill grows from 0
// when the ring is first shown (`animated`), then follows `value`.
Item {
    id: ring
    property real value: 0
    property real lineWidth: 3
    property color color: Theme.primary
    property color trackColor: Theme.ringTrack
    property string label: ""
    property real labelSize: height / 4
    property color labelColor: Theme.text
    property bool labelBold: true
    property bool animated: true
    // What is drawn: `value` once the ring is shown.
    property real shown: 0
    readonly property real clamped: Math.max(0, Math.min(1, value))
    readonly property real radius: Math.max(0, Math.min(width, height) / 2 - lineWidth / 2)

    Behavior on shown {
        enabled: ring.animated
        NumberAnimation { duration: 700; easing.type: Easing.OutCubic }
    }
    Component.onCompleted: shown = Qt.binding(() => ring.clamped)

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.trackColor
            strokeWidth: ring.lineWidth
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            // Nothing drawn at 0: a round end alone would show as a dot.
            strokeColor: ring.shown > 0 ? ring.color : "transparent"
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.shown
            }
        }
    }
    Text {
        objectName: "ringLabel"
        anchors.centerIn: parent
        visible: ring.label !== ""
        // Numbers and the slash keep their order in a right-to-left page.
        text: "\u200E" + ring.label
        color: ring.labelColor
        font.pixelSize: Math.max(1, ring.labelSize)
        font.bold: ring.labelBold
    }
}
