import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// How to pay for joining the active class: online through checkout, or cash.
Rectangle {
    id: sheet
    objectName: "joinActiveClassSheet"
    property int dialogId: 0
    readonly property real w: AppShell.width
    // No record of its own: it acts on the wallet controller's active class.
    QRScanCountdown { id: choice }

    width: Math.max(360, w / 3.1)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background
    // a white card over white page cards needs an edge
    border.color: Theme.cardBorder

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        Label {
            width: parent.width
            text: Translation.t("Choose your payment method")
            font.pixelSize: 18
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "joinOnline"
            width: parent.width
            height: 44
            label: Translation.t("Online Payment")
            labelSize: 15
            onClicked: {
                AppOverlay.close(sheet.dialogId)
                choice.payOnline()
            }
        }
        AppButton {
            objectName: "joinCash"
            width: parent.width
            height: 44
            label: Translation.t("Cash Payment")
            labelSize: 15
            backgroundColor: Theme.background
            borderColor: Theme.brand
            labelColor: Theme.brand
            onClicked: {
                AppOverlay.close(sheet.dialogId)
                choice.payCash()
            }
        }
    }
}
