import QtQuick
import Pexa

// The favourites page while it loads: the tab row over placeholder cards.
Column {
    objectName: "favoritesLoading"
    padding: 32
    spacing: 16
    Row {
        spacing: 12
        Repeater {
            model: 3
            AppLoading { width: 160; height: 32; radius: 8 }
        }
    }
    Flow {
        width: parent.width - 64
        spacing: 16
        Repeater {
            model: 6
            AppLoading { width: 260; height: 200; radius: 12 }
        }
    }
}
