import QtQuick
import QtQuick.Controls
import Pexa

// The feature-tour layer: the hinted view stays bright inside a dimmed window,
// with the hint beside it. Any tap, double tap or long press dismisses it.
Item {
    id: layer
    objectName: "featureTourLayerView"
    anchors.fill: parent
    visible: FeatureTour.active

    readonly property var target: FeatureTour.target
    readonly property real pad: 6
    // The target's rectangle in the layer, padded a little.
    property rect hole: Qt.rect(0, 0, 0, 0)

    function place() {
        if (!target) {
            hole = Qt.rect(0, 0, 0, 0)
            return
        }
        const r = target.mapToItem(layer, 0, 0, target.width, target.height)
        hole = Qt.rect(r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad)
    }
    onTargetChanged: place()
    onWidthChanged: place()
    onHeightChanged: place()
    onVisibleChanged: if (visible) { place(); bubble.forceActiveFocus() }

    readonly property color dim: Theme.tourDim
    Rectangle { color: layer.dim; x: 0; y: 0; width: layer.width; height: Math.max(0, layer.hole.y) }
    Rectangle {
        color: layer.dim; x: 0; y: layer.hole.y + layer.hole.height
        width: layer.width; height: Math.max(0, layer.height - y)
    }
    Rectangle {
        color: layer.dim; x: 0; y: layer.hole.y
        width: Math.max(0, layer.hole.x); height: layer.hole.height
    }
    Rectangle {
        color: layer.dim; x: layer.hole.x + layer.hole.width; y: layer.hole.y
        width: Math.max(0, layer.width - x); height: layer.hole.height
    }
    Rectangle {
        objectName: "featureTourHighlight"
        x: layer.hole.x
        y: layer.hole.y
        width: layer.hole.width
        height: layer.hole.height
        radius: 8
        color: "transparent"
        border.color: Theme.primary
        border.width: 2
    }

    // Every gesture anywhere on the layer, the highlighted view included.
    MouseArea {
        objectName: "featureTourDismissArea"
        anchors.fill: parent
        onClicked: FeatureTour.dismiss()
        onDoubleClicked: FeatureTour.dismiss()
        onPressAndHold: FeatureTour.dismiss()
    }

    Button {
        id: bubble
        Accessible.onPressAction: Press.click(bubble)
        Keys.onPressed: (event) => Press.key(bubble, event)
        objectName: "featureTourBubble"
        readonly property bool below: layer.hole.y + layer.hole.height + height + 12 <= layer.height
        x: Math.max(12, Math.min(layer.width - width - 12, layer.hole.x + layer.hole.width / 2 - width / 2))
        y: below ? layer.hole.y + layer.hole.height + 12 : Math.max(12, layer.hole.y - height - 12)
        width: Math.min(implicitWidth, layer.width / 3)
        padding: 14
        text: FeatureTour.text
        Accessible.name: text
        onClicked: FeatureTour.dismiss()
        Keys.onEscapePressed: FeatureTour.dismiss()
        contentItem: Label {
            text: bubble.text
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: 15
        }
        background: Rectangle {
            radius: 10
            color: Theme.background
        }
    }
}
