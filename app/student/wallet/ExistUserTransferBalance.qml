import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The account found and the amount checked: Transfer sends them, Cancel sends nothing.
Rectangle {
    id: sheet
    objectName: "transferConfirmation"
    property int dialogId: 0
    property string amount: ""
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property var receiver: wallet ? wallet.receiver : ({})
    readonly property real w: AppShell.width

    width: Math.min(w * 0.45, 520)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translation.t("Transfer the balance")
            font.pixelSize: 19
            font.bold: true
            color: Theme.textDark
        }
        Label {
            objectName: "transferSentence"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Translation.t("The amount of") + " \u200E" + sheet.amount + "KD\u200E " + Translation.t("will be transferred to")
            color: Theme.muted
            font.pixelSize: 15
        }
        Rectangle {
            width: parent.width
            height: 84
            radius: 12
            color: "transparent"
            border.color: Theme.cardBorder
            Row {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                AppImage {
                    width: 60
                    height: 60
                    radius: 30
                    source: sheet.receiver.image ?? ""
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Label {
                        anchors.left: parent.left
                        objectName: "receiverName"
                        text: sheet.receiver.first_name ?? ""
                        font.bold: true
                        font.pixelSize: 16
                        color: Theme.textDark
                    }
                    Label {
                        anchors.left: parent.left
                        objectName: "receiverPhone"
                        text: "\u200E" + (sheet.receiver.phone_code ?? "") + (sheet.receiver.phone ?? "")
                        color: Theme.muted
                        font.pixelSize: 14
                    }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            AppButton {
                objectName: "transferConfirm"
                width: 180
                height: 48
                label: Translation.t("Transfer")
                labelSize: 16
                enabled: sheet.wallet !== null && !sheet.wallet.busy
                onClicked: sheet.wallet?.transfer()
            }
            AppButton {
                objectName: "transferCancel"
                width: 180
                height: 48
                label: Translation.t("Cancel")
                labelSize: 16
                backgroundColor: Theme.softButton
                labelColor: Theme.textDark
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
