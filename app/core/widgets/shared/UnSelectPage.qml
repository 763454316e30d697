import QtQuick
import Pexa

// The dot of any other page of an image slider.
Item {
    readonly property real w: AppShell.width
    implicitWidth: w / 137.6 + 2 * w / 256
    implicitHeight: w / 158
    Rectangle {
        anchors.centerIn: parent
        width: parent.w / 137.6
        height: parent.w / 158
        radius: height / 2
        color: Theme.crumb
    }
}
