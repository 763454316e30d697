import QtQuick
import QtQuick.Controls
import Pexa

// One crumb of the crumb app bars: light grey, one line with an ellipsis.
Label {
    readonly property real w: AppShell.width
    property real limit: 0
    signal tapped()
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: limit > 0 ? Math.min(implicitWidth, limit) : implicitWidth
    elide: Text.ElideRight
    maximumLineCount: 1
    color: Theme.crumb
    font.weight: Font.Medium
    font.pixelSize: w / 91.4
    // A link for the accessibility layer; the row's crumbs lead back to the parents.
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: tapped()
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            tapped()
        }
    }
    TapHandler { onTapped: parent.tapped() }
}
