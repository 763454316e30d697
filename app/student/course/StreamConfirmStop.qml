import QtQuick
import Pexa
import Pexa.Student.Course

// The stop button's question; "Cancel" and a tap beside it keep the stream going.
StreamDialogBox {
    id: confirm
    objectName: "confirmStopStreaming"
    property StreamScreenState screen
    // Wide enough for its buttons (a third of the window would cut them).
    boxWidth: w / 2.7 + 48
    title: Translation.t("Stop streaming")
    text: Translation.t("Are you sure you want to stop streaming ?")

    DialogButton {
        objectName: "okButton"
        width: confirm.w / 2.7
        height: confirm.w / 25.6
        text: Translation.t("OK")
        tint: Theme.failure
        onClicked: {
            AppOverlay.close(confirm.dialogId)
            confirm.screen?.stopStreaming()
        }
    }
    DialogButton {
        objectName: "cancelButton"
        width: confirm.w / 2.7
        height: confirm.w / 25.6
        text: Translation.t("Cancel")
        tint: Theme.failure
        outlined: true
        onClicked: AppOverlay.close(confirm.dialogId)
    }
}
