import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Media

// One picture, opened to fit the window, zoomed up to 3.0 and moved while zoomed.
Item {
    id: page
    objectName: "fullImagePage"
    focus: true
    readonly property real w: width > 0 ? width : 1280
    property var args: ({})
    readonly property real contained: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                      ? Math.min(width / picture.implicitWidth, height / picture.implicitHeight) : 1
    property real zoom: 1
    readonly property alias status: picture.status

    function setZoom(z: real) {
        zoom = MediaRules.clampZoom(z, contained)
    }
    onContainedChanged: setZoom(contained)

    Rectangle {
        anchors.fill: parent
        color: Theme.imageViewerBackground
    }

    Flickable {
        id: flick
        objectName: "imageFlick"
        anchors.fill: parent
        contentWidth: Math.max(width, picture.width)
        contentHeight: Math.max(height, picture.height)
        interactive: page.zoom > page.contained
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Image {
            id: picture
            objectName: "picture"
            width: implicitWidth * page.zoom
            height: implicitHeight * page.zoom
            x: Math.max(0, (flick.width - width) / 2)
            y: Math.max(0, (flick.height - height) / 2)
            source: page.args.pictureAddress ?? ""
            asynchronous: true
            smooth: true
            rotation: 0
        }

        PinchHandler {
            target: null
            property real startZoom: 1
            onActiveChanged: if (active) startZoom = page.zoom
            onActiveScaleChanged: page.setZoom(startZoom * activeScale)
        }
    }

    WheelHandler {
        target: null
        onWheel: event => page.setZoom(page.zoom * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1))
    }

    BusyIndicator {
        objectName: "imageLoading"
        anchors.centerIn: parent
        running: picture.status === Image.Loading
        visible: running
    }

    AppIcon {
        objectName: "imageError"
        anchors.centerIn: parent
        visible: picture.status === Image.Error || (page.args.pictureAddress ?? "") === ""
        width: page.w / 20
        height: width
        asset: "assets/images/error.svg"
        vector: true
        tint: Theme.icon
    }

    RoundBackButton {
        objectName: "imageBackButton"
        diameter: page.w / 25
        x: page.LayoutMirroring.enabled ? page.width - width - 12 : 12
        y: 8
        onClicked: Router.back()
    }

    Keys.onEscapePressed: Router.back()

    Component.onCompleted: args = Router.arguments
}
