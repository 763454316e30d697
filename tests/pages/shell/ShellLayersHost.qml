import QtQuick
import QtQuick.Controls
import Pexa

// The root view's toast and feature-tour layers over a page with one hinted view.
Item {
    width: 1280
    height: 768

    Rectangle {
        objectName: "tourTarget"
        x: 100
        y: 200
        width: 40
        height: 40
        color: Theme.primary
    }
    CartAnimation {
        objectName: "cart"
        x: 300
        y: 200
    }
    Loader {
        objectName: "onBoard"
        x: 400
        y: 200
        source: Constans.favouriteOnArtboard
    }
    Loader {
        objectName: "offBoard"
        x: 450
        y: 200
        source: Constans.favouriteOffArtboard
    }
    FeatureTourLayer {}
    ToastLayer {}
}
