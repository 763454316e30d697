import QtQuick
import Pexa

// One place on a small tile map with a red pin; a tap opens the place in a maps application.
Item {
    id: view
    readonly property real w: Window.width > 0 ? Window.width : 1280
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
        color: "#E0E0E0"
        clip: true

        Repeater {
            model: state.tiles
            Image {
                required property var modelData
                x: modelData.x
                y: modelData.y
                width: 256
                height: 256
                source: modelData.url
                asynchronous: true
                cache: true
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
        Text {
            visible: !state.valid
            anchors.centerIn: parent
            text: Translation.t("Location unavailable")
            color: "#808080"
            font.family: Constans.getFont()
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
