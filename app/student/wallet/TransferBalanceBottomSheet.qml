import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account
import Pexa.Student.Wallet

// The receiver's phone and a whole-dinar amount; Next checks them and asks for the account.
Rectangle {
    id: sheet
    objectName: "transferSheet"
    property int dialogId: 0
    property string balance: ""
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property real w: AppShell.width

    width: Math.min(w * 0.5, 560)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18
        Label {
            width: parent.width
            text: Translation.t("Type the student's phone number and the amount you want to transfer ")
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: Theme.textDark
        }
        Label {
            objectName: "transferHeldBalance"
            width: parent.width
            textFormat: Text.StyledText
            text: Translation.t("You Have Balance") + " : <font color=\"" + Theme.primary + "\">\u200E"
                  + sheet.balance + "KD</font>"
            font.pixelSize: 16
            color: Theme.textDark
        }
        Row {
            width: parent.width
            spacing: 8
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            DialCodePicker {
                id: dial
                height: phone.height
                code: "+" + (sheet.wallet ? sheet.wallet.phoneCodeController : "965")
                onPicked: (picked) => { if (sheet.wallet) sheet.wallet.phoneCodeController = picked.replace("+", "") }
            }
            TextField {
                id: phone
                objectName: "transferPhone"
                width: parent.width - dial.width - parent.spacing
                placeholderText: Translation.t("Phone Number")
                Accessible.name: placeholderText
                text: sheet.wallet ? sheet.wallet.phoneController : ""
                onTextEdited: if (sheet.wallet) sheet.wallet.phoneController = text
                inputMethodHints: Qt.ImhDialableCharactersOnly
                horizontalAlignment: TextInput.AlignLeft
                font.pixelSize: 16
            }
        }
        TextField {
            id: amount
            objectName: "transferAmount"
            width: parent.width
            placeholderText: Translation.t("Amount")
            Accessible.name: placeholderText
            text: sheet.wallet ? sheet.wallet.amountController : ""
            onTextEdited: if (sheet.wallet) sheet.wallet.amountController = text
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /^[0-9]*$/ }
            LayoutMirroring.enabled: false
            horizontalAlignment: TextInput.AlignLeft
            rightPadding: kd.width + 16
            font.pixelSize: 16
            Label {
                id: kd
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("KD")
                color: Theme.muted
            }
        }
        AppButton {
            objectName: "transferNext"
            width: parent.width
            height: 50
            label: Translation.t("Next")
            labelSize: 17
            onClicked: sheet.wallet?.transferNext()
        }
    }
}
