import QtQuick
import Pexa

// The dot of the current page of an image slider.
Item {
    readonly property real w: AppShell.width
    implicitWidth: w / 20.7 + 2 * w / 256
    implicitHeight: w / 158
    Rectangle {
        anchors.centerIn: parent
        width: parent.w / 20.7
        height: parent.w / 158
        radius: Constans.isLargeScreen ? 13 : 16
        color: Theme.primary
    }
}
