import QtQuick
import QtQuick.Controls
import Pexa

// Holds one media page or view for the tests, with the root view's direction and font.
Control {
    id: host
    objectName: "mediaHost"
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    property url pageSource
    property var pageProperties: ({})
    readonly property Item page: loader.item as Item

    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent
        focus: true
    }
    function load() {
        loader.setSource(pageSource, pageProperties)
        loader.forceActiveFocus()
    }
    function unload() {
        loader.source = ""
    }
}
