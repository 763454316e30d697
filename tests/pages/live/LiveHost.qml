import QtQuick
import QtQuick.Controls
import Pexa

// The broadcast screen for the tests on a dark ground, with the root view's
// direction, font and overlay layer.
Control {
    id: host
    objectName: "liveHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    property url pageSource
    readonly property Item page: loader.item as Item

    Rectangle {
        anchors.fill: parent
        color: Theme.mediaBlack
    }
    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent
    }
    OverlayHost {}
    function load() {
        loader.setSource(pageSource)
    }
    function unload() {
        loader.source = ""
    }
}
