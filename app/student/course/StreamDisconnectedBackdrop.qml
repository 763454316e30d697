import QtQuick
import Pexa
import Pexa.Student.Course

// Shown when the stream's connection dropped: reconnect or stop.
StreamDialogBox {
    id: backdrop
    objectName: "disconnectionBackdrop"
    property StreamScreenState screen
    title: Translation.t("Warning !!")
    text: Translation.t("You lost connection to the stream, please check your connection and try again.")

    DialogButton {
        objectName: "reconnectButton"
        anchors.left: parent?.left // at the start edge in both directions
        width: backdrop.w / 7.2
        height: backdrop.w / 25.6
        text: Translation.t("Reconnect")
        onClicked: {
            AppOverlay.close(backdrop.dialogId)
            backdrop.screen?.reconnect()
        }
    }
    DialogButton {
        objectName: "stopStreamingButton"
        anchors.left: parent?.left // at the start edge in both directions
        width: backdrop.w / 7.2
        height: backdrop.w / 25.6
        text: Translation.t("Stop Streaming")
        tint: Theme.failure
        onClicked: {
            AppOverlay.close(backdrop.dialogId)
            backdrop.screen?.stopStreaming()
        }
    }
}
