pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// One place on a small tile map with a red pin; a tap opens the place in a maps application.
Item {
    id: view
    readonly property real w: AppShell.width
    // A `Locations` record; only its "lat" and "long" texts are read.
    property var location: ({})
    readonly property alias map: state

    implicitWidth: w / 3.63
    implicitHeight: w / 10.3 + 2 * w / 128

    LocationMap {
        id: state
        location: view.location
        viewWidth: frame.width
        viewHeight: frame.height
    }

    Rectangle {
        id: frame
        objectName: "mapFrame"
        anchors.fill: parent
        anchors.topMargin: view.w / 128
        anchors.bottomMargin: view.w / 128
        radius: 10
        color: Theme.placeholder
        Accessible.role: Accessible.Button
        Accessible.name: Translation.t("Show on map")
        Accessible.onPressAction: state.openInMaps()

        // Tiles load as hidden images and are painted inside the rounded corners.
        Repeater {
            id: tiles
            model: state.tiles
            Image {
                required property var modelData
                visible: false
                source: modelData.url
                asynchronous: true
                cache: true
                onStatusChanged: canvas.requestPaint()
            }
        }
        Canvas {
            id: canvas
            objectName: "tileCanvas"
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            Connections {
                target: state
                function onViewChanged() { canvas.requestPaint() }
            }
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.beginPath()
                ctx.roundedRect(0, 0, width, height, frame.radius, frame.radius)
                ctx.clip()
                ctx.fillStyle = frame.color
                ctx.fillRect(0, 0, width, height)
                for (let i = 0; i < tiles.count; ++i) {
                    const tile = tiles.itemAt(i)
                    if (tile && tile.status === Image.Ready)
                        ctx.drawImage(tile, tile.modelData.x, tile.modelData.y, 256, 256)
                }
            }
        }
        AppIcon {
            objectName: "pin"
            visible: state.valid
            width: 30
            height: 30
            x: state.pin.x - width / 2
            y: state.pin.y - height / 2
            asset: "assets/images/map_pin.svg"
            vector: true
        }
        Label {
            visible: !state.valid
            anchors.centerIn: parent
            text: Translation.t("No Data")
            color: Theme.muted
            font.pixelSize: view.w / 91.4
        }
        DragHandler {
            id: drag
            target: null
            property point last
            onActiveChanged: last = centroid.position
            onCentroidChanged: {
                if (!active)
                    return
                state.pan(centroid.position.x - last.x, centroid.position.y - last.y)
                last = centroid.position
            }
        }
        WheelHandler {
            onWheel: (event) => state.zoomBy(event.angleDelta.y > 0 ? 1 : -1)
        }
        TapHandler {
            objectName: "mapTap"
            onTapped: state.openInMaps()
        }
    }
}
