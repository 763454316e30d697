import QtQuick
import QtQuick.Controls
import Pexa

// The floating bar at the top: red for errors, green otherwise. Slides in and
// out in 1 s; a sideways swipe dismisses it. Timing and queue live in AppOverlay.
Item {
    id: bar
    objectName: "messageBar"
    height: box.height + 30
    property real slide: AppOverlay.barVisible ? 1 : 0
    Behavior on slide { NumberAnimation { duration: 1000; easing.type: Easing.OutCirc } }
    visible: slide > 0
    y: (slide - 1) * height

    Rectangle {
        id: box
        objectName: "messageBarBox"
        x: 15
        y: 15
        width: bar.width - 30
        height: label.implicitHeight + 32
        radius: 10
        color: AppOverlay.barIsError ? "red" : "#3BE038"

        Label {
            id: label
            objectName: "messageBarText"
            anchors.fill: parent
            anchors.margins: 16
            text: AppOverlay.barText
            color: "white"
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
                if (!active && Math.abs(box.x - 15) > box.width / 4)
                    AppOverlay.dismissBar()
                box.x = 15
            }
        }
    }
}
