import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// The notice before the course's WhatsApp group opens. OK runs the callback
// (the dialog's "confirm" action) and leaves the notice open; a tap anywhere
// else, on the card or beside it, closes it.
Item {
    id: alert
    objectName: "whatsappAlert"
    readonly property real w: AppShell.width
    property int dialogId: 0

    width: w / 1.53
    height: card.height

    Rectangle {
        id: card
        width: parent.width
        height: column.implicitHeight + alert.w / 32
        radius: alert.w / 64
        color: Theme.background
        MouseArea {
            objectName: "cardTapArea"
            anchors.fill: parent
            onClicked: AppOverlay.tapOutside(alert.dialogId)
        }
        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: parent.width - alert.w / 16
            spacing: alert.w / 80
            Label {
                objectName: "alertTitle"
                Layout.alignment: Qt.AlignHCenter
                text: Translation.t("Alert")
                color: Theme.text
                font.pixelSize: alert.w / 64
                font.weight: Font.Bold
            }
            Label {
                objectName: "alertText"
                Layout.fillWidth: true
                text: Translation.t("Whatsapp Alert")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.blockMuted
                font.pixelSize: alert.w / 91.4
            }
            AppButton {
                objectName: "okButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: alert.width / 3
                Layout.preferredHeight: alert.w / 32
                label: Translation.t("OK")
                labelSize: alert.w / 91.4
                backgroundColor: Theme.brand
                onClicked: AppOverlay.act(alert.dialogId, "confirm")
            }
        }
    }
}
