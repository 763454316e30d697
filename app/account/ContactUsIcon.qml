import QtQuick
import Pexa

// One social link of the contact page.
IconButton {
    id: button
    readonly property real w: AppShell.width
    width: w / 25.6
    height: width
    vector: true
}
