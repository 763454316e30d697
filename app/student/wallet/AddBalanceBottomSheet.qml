import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// The top-up amount: kept in the controller between openings, sent by Enter
// or the confirm button; cancel closes the sheet and sends nothing.
Rectangle {
    id: sheet
    objectName: "addBalanceSheet"
    property int dialogId: 0
    property string title: ""
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property real w: AppShell.width
    readonly property var teacher: wallet ? wallet.teacherDetails : ({})

    width: Math.min(w * 0.5, 560)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Component.onCompleted: field.forceActiveFocus()

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18
        Label {
            objectName: "addBalanceTitle"
            width: parent.width
            text: sheet.title
            wrapMode: Text.WordWrap
            font.pixelSize: 17
            font.bold: true
            color: Theme.textDark
        }
        Row {
            visible: sheet.wallet !== null && sheet.wallet.teacherId !== ""
            spacing: 12
            width: parent.width
            AppImage {
                width: 44
                height: 44
                radius: 22
                visible: (sheet.teacher.image ?? "") !== ""
                source: sheet.teacher.image ?? ""
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 56
                text: (sheet.teacher.first_name ?? "") + " " + (sheet.teacher.last_name ?? "")
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        TextField {
            id: field
            objectName: "topUpAmount"
            width: parent.width
            placeholderText: Translation.t("Amount")
            Accessible.name: placeholderText
            text: sheet.wallet ? sheet.wallet.balanceController : ""
            onTextEdited: if (sheet.wallet) sheet.wallet.balanceController = text
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validator: RegularExpressionValidator { regularExpression: /^[-+]?[0-9]*[.]?[0-9]*$/ }
            LayoutMirroring.enabled: false
            horizontalAlignment: TextInput.AlignLeft
            rightPadding: suffix.width + 16
            font.pixelSize: 16
            onAccepted: sheet.wallet?.submitTopUp()
            Label {
                id: suffix
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("KD")
                color: Theme.muted
            }
        }
        Row {
            width: parent.width
            spacing: 12
            AppButton {
                objectName: "topUpConfirm"
                width: (parent.width - parent.spacing) / 2
                height: 46
                label: Translation.t("Confirm")
                labelSize: 16
                focusPolicy: Qt.StrongFocus
                onClicked: sheet.wallet?.submitTopUp()
            }
            AppButton {
                objectName: "topUpCancel"
                width: (parent.width - parent.spacing) / 2
                height: 46
                label: Translation.t("Cancel")
                labelSize: 16
                backgroundColor: Theme.background
                borderColor: Theme.brand
                labelColor: Theme.brand
                focusPolicy: Qt.StrongFocus
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
