import QtQuick
import Pexa

// The subscriptions page while it loads: the tab row over placeholder cards.
Column {
    objectName: "subscriptionsLoading"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    padding: 16
    spacing: 12
    Row {
        spacing: 12
        Repeater {
            model: 4
            AppLoading { width: 140; height: 32; radius: 8 }
        }
    }
    Repeater {
        model: 4
        AppLoading { width: parent.width - 32; height: 96; radius: 12 }
    }
}
