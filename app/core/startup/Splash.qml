import QtQuick
import QtQuick.Controls
import Pexa

// The first page: the brand colour with the animation in the centre. Three
// seconds after it appears the start-up decision runs; when it fails the page
// stays and offers a retry.
Rectangle {
    id: splash
    objectName: "splashPage"
    color: Theme.brand

    onWidthChanged: Constans.isLargeScreen = width > 500

    SplashState {
        id: state
    }
    // Registered by state.start(), so looked up after it.
    property MainController main: null
    property bool retryOffered: false
    Component.onCompleted: {
        state.start()
        main = Registry.find("MainController") as MainController
    }
    Connections {
        target: splash.main
        function onDecisionFailed() { splash.retryOffered = true }
    }

    SplashAnimation {
        objectName: "splashAnimation"
        anchors.centerIn: parent
        width: splash.width / 9
        height: width
    }

    AppButton {
        objectName: "retryButton"
        visible: splash.retryOffered
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: splash.height / 10
        width: splash.width / 5
        height: splash.width / 28
        implicitWidth: width
        backgroundColor: Theme.background
        labelColor: Theme.brand
        labelSize: splash.width / 70
        label: Translation.t("Try again")
        onClicked: {
            splash.retryOffered = false
            state.retry()
        }
    }
}
