import QtQuick
import QtQuick.Controls
import Pexa

// A payment that needed no payment page: "Paid successfully" and the way to the billing list.
Rectangle {
    id: popup
    objectName: "pointPopUp"
    property int dialogId: 0
    readonly property real w: AppShell.width

    width: Math.min(w * 0.4, 440)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            // The done animation, drawn as a tick that scales in.
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2714"
                color: Theme.success
                font.pixelSize: 44
                NumberAnimation on scale { from: 0; to: 1; duration: 600; easing.type: Easing.OutBack }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Paid successfully")
                font.bold: true
                font.pixelSize: 20
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                color: Theme.textDark
            }
        }
        AppButton {
            objectName: "goToBilling"
            width: parent.width
            height: 50
            label: Translation.t("go to Billing")
            labelSize: 17
            onClicked: AppOverlay.act(popup.dialogId, "billing")
        }
    }
}
