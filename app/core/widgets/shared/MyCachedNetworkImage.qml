import QtQuick
import QtQuick.Controls
import Pexa

// A network image through the cache filling its box (cover, square corners).
Item {
    id: view
    property url source
    readonly property int status: image.status

    Image {
        id: image
        anchors.fill: parent
        source: view.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: true
        clip: true
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 25
        height: 25
        running: image.status === Image.Loading
        visible: running
        palette.dark: Theme.primary
    }
    Image {
        anchors.fill: parent
        visible: image.status === Image.Error
        source: visible ? "qrc:/assets/images/error_image.jpg" : ""
        fillMode: Image.PreserveAspectCrop
    }
}
