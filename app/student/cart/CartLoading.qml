import QtQuick
import Pexa

// The cart's placeholder while it loads: five blocks, no text, no input.
Flickable {
    id: view
    objectName: "cartLoading"
    readonly property real w: AppShell.width
    readonly property real corner: Constans.isLargeScreen ? 25 : 20
    contentHeight: column.implicitHeight
    interactive: false
    Column {
        id: column
        width: view.width
        spacing: view.w / 80
        AppLoading { width: parent.width; height: view.w / 4; radius: view.corner }
        AppLoading { width: parent.width; height: view.w / 5.5; radius: view.corner }
        AppLoading { width: parent.width; height: view.w / 10 }
        AppLoading { width: parent.width; height: view.w / 10 }
        AppLoading { width: parent.width; height: view.w / 10 }
    }
}
