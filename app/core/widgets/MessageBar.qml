import QtQuick
import QtQuick.Controls
import Pexa

// The floating bar at the top: red for errors, green otherwise. Slides in and
// out in 1 s; a sideways swipe dismisses it. Timing and queue live in AppOverlay.
Item {
    id: bar
    objectName: "messageBar"
    height: box.height + 2 * marginY
    // Bound once built, so a bar that is up when the layer is built slides in too.
    property real slide: 0
    Behavior on slide { NumberAnimation { duration: 1000; easing.type: Easing.OutCirc } }
    Component.onCompleted: slide = Qt.binding(() => AppOverlay.barVisible ? 1 : 0)
    visible: slide > 0
    y: (slide - 1) * height

    readonly property bool isCard: AppOverlay.barView !== ""
    readonly property real marginX: isCard ? bar.width / 85.6 : 15
    readonly property real marginY: isCard ? bar.width / 25.4 : 15

    Rectangle {
        id: box
        objectName: "messageBarBox"
        x: bar.marginX
        y: bar.marginY
        width: bar.width - 2 * bar.marginX
        height: (bar.isCard ? card.height : label.implicitHeight) + 32
        radius: bar.isCard ? 0 : 10
        color: bar.isCard ? "transparent" : (AppOverlay.barIsError ? Theme.failure : Theme.success)

        Loader {
            id: card
            objectName: "messageBarCard"
            x: 16
            y: 16
            width: parent.width - 32
            active: bar.isCard
        }
        Connections {
            target: AppOverlay
            function onBarChanged() {
                if (bar.isCard && AppOverlay.barVisible)
                    card.setSource(AppOverlay.barView, AppOverlay.barProperties)
            }
        }

        Label {
            id: label
            objectName: "messageBarText"
            visible: !bar.isCard
            // Its own height, not the box's: the box takes its height from this text.
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            text: AppOverlay.barText
            color: Theme.textOnPrimary
            font.family: AppShell.fontFamily
            font.pixelSize: 15
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }

        DragHandler {
            id: swipe
            yAxis.enabled: false
            onActiveChanged: {
                if (!active && Math.abs(box.x - bar.marginX) > box.width / 4)
                    AppOverlay.dismissBar()
                box.x = bar.marginX
            }
        }
    }
}
