import QtQuick
import Pexa

// A full-width very light grey band, w/128 high.
Rectangle {
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    implicitHeight: w / 128
    color: Theme.divider
}
