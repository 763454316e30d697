import QtQuick
import Pexa

// A full-width very light grey band with space above and (unless compact) below.
Item {
    readonly property real w: AppShell.width
    property bool compact: false
    readonly property real above: compact ? w / 50 : (Constans.isLargeScreen ? w / 40 : w / 30)
    readonly property real below: compact ? 0 : above
    width: parent ? parent.width : w
    implicitHeight: above + band.height + below

    Rectangle {
        id: band
        y: parent.above
        width: parent.width
        height: Constans.isLargeScreen ? parent.w / 60 : parent.w / 100
        color: Theme.divider
    }
}
