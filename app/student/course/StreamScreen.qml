import QtQuick
import QtQuick.Controls
import QtMultimedia
import Pexa
import Pexa.Student.Course

// The teacher's live broadcast: the camera picture, the countdown, the live
// badge with the elapsed time, stop and camera switch.
Item {
    id: page
    objectName: "streamScreen"
    readonly property real w: width > 0 ? width : 1280
    readonly property bool large: w >= 900
    readonly property ZavLiveStreamingController live: screenState.live
    property alias screenState: screenState

    StreamScreenState {
        id: screenState
        preview: preview
    }

    VideoOutput {
        id: preview
        objectName: "cameraPreview"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
        visible: page.live !== null && page.live.isPreviewing
    }

    AppIcon {
        objectName: "liveBadge"
        visible: page.live !== null && page.live.isStreaming
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: page.w / 40
        anchors.leftMargin: page.w / 40
        width: page.w / 14
        height: width * 28 / 72
        asset: "assets/images/live_ic.svg"
        vector: true
    }

    Row {
        objectName: "elapsedRow"
        visible: page.live !== null && page.live.isStreaming
        anchors.top: parent.top
        anchors.topMargin: page.w / 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Rectangle {
            objectName: "liveDot"
            anchors.verticalCenter: parent.verticalCenter
            width: page.large ? 12 : 6
            height: width
            radius: width / 2
            color: Theme.failure
        }
        Label {
            objectName: "elapsedText"
            text: page.live ? page.live.elapsedText : ""
            font.pixelSize: page.large ? 22 : 16
            font.bold: true
            color: Theme.mediaWhite
            style: Text.Outline
            styleColor: Theme.scrim
        }
    }

    Row {
        id: bottomRow
        objectName: "bottomRow"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 40
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0
        Item {
            width: page.w / 2 - page.w / 11
            height: 1
        }
        IconButton {
            objectName: "stopButton"
            anchors.verticalCenter: parent.verticalCenter
            width: page.large ? page.w / 9 : page.w / 5.5
            height: width
            text: Translation.t("Stop streaming")
            asset: "assets/images/stop_btn.svg"
            vector: true
            onClicked: screenState.showConfirmStopStreaming()
        }
        Item {
            width: 16
            height: 1
        }
        Tappable {
            objectName: "switchCameraButton"
            anchors.verticalCenter: parent.verticalCenter
            width: page.w / 22
            height: width
            padding: 0
            text: Translation.t("Switch camera")
            Accessible.name: text
            focusPolicy: Qt.TabFocus
            background: Rectangle {
                radius: width / 2
                color: Theme.mediaWhite
            }
            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.62
                    height: width
                    asset: "assets/images/switch_camera.svg"
                    vector: true
                }
            }
            onClicked: screenState.switchCamera()
        }
    }

    CountDownWidget {
        anchors.fill: parent
    }

    Component.onCompleted: {
        const args = Router.arguments
        screenState.rtmpLink = args.rtmpLink ?? ""
        screenState.streamKey = args.streamKey ?? ""
        screenState.videoId = args.videoId ?? 0
        // After the first frame, as the preview needs its window.
        Qt.callLater(screenState.start)
    }
}
