import QtQuick
import QtQuick.Controls
import Pexa

// Asks before a live video is created, inside the video sheet in place of its form.
Column {
    id: confirm
    objectName: "confirmStreamingBackDrop"
    signal confirmed()
    signal cancelled()
    spacing: 16

    Label {
        objectName: "confirmStreamingTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Translation.t("Live streaming")
        font.pixelSize: 20
        font.bold: true
        color: Theme.text
    }
    Label {
        objectName: "confirmStreamingQuestion"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Translation.t("Are you sure you want to start live streaming ?")
        font.pixelSize: 16
        color: Theme.text
    }
    DialogButton {
        objectName: "confirmStreamingOk"
        width: parent.width
        text: Translation.t("OK")
        tint: Theme.elementLive
        onClicked: confirm.confirmed()
    }
    DialogButton {
        objectName: "confirmStreamingCancel"
        width: parent.width
        text: Translation.t("Cancel")
        tint: Theme.elementLive
        outlined: true
        onClicked: confirm.cancelled()
    }
}
