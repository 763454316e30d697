import QtQuick
import QtQuick.Controls
import Pexa

// Dims the whole window and takes every tap while a blocking request runs.
Rectangle {
    id: overlay
    objectName: "loadingOverlay"
    color: Theme.scrim

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        anchors.centerIn: parent
        width: overlay.width / 1.5
        height: overlay.height / 5
        BusyIndicator {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            running: overlay.visible
        }
    }
}
