import QtQuick
import QtQuick.Controls
import Pexa

// The QR code of a video, to share the course.
Rectangle {
    id: dialog
    objectName: "videoQrDialog"
    property int dialogId: 0
    property string qrUrl
    readonly property real w: AppShell.width
    width: w / 2.53
    height: column.height + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 16
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dialog.w / 6 + 12
            height: width
            border.color: Theme.qrFrame
            color: Theme.background
            Image {
                objectName: "qrImage"
                anchors.centerIn: parent
                width: dialog.w / 6
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: dialog.qrUrl
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            // Shown as written: this text has no translation.
            text: "Scan the qrcode to share the course"
            font.bold: true
            color: Theme.qrText
        }
        Button {
            id: qrCancel
            Accessible.onPressAction: Press.click(qrCancel)
            Keys.onPressed: (event) => Press.key(qrCancel, event)
            objectName: "qrCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translation.t("Cancel")
            palette.button: Theme.brand
            palette.buttonText: Theme.textOnPrimary
            onClicked: AppOverlay.close(dialog.dialogId)
        }
    }
}
