import QtQuick
import Pexa

// The first page: the brand colour with the animation in the centre.
Rectangle {
    id: splash
    objectName: "splashPage"
    color: Theme.splash

    onWidthChanged: Constans.isLargeScreen = width > 500

    SplashAnimation {
        objectName: "splashAnimation"
        anchors.centerIn: parent
        width: splash.width / 9
        height: width
    }
}
