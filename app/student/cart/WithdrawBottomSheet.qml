import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart

// The refund case's warning; "Yes" refunds the whole order or the one item.
Rectangle {
    id: sheet
    objectName: "withdrawSheet"
    property int dialogId: 0
    property bool wholeOrder: true
    property int orderId: 0
    property string refundedAmount: ""
    property string status: ""
    property bool isSer: false
    property string type: ""
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property bool cancelOnly: status === "3" || status === "5"
    readonly property string consumedPackage: Translation.t("You have consumed one or more of package's courses, it can't be refunded. Please refer to our terms of use for more details")
    readonly property string warning: {
        switch (status) {
        case "1":
            // Without a quoted amount the sentence names none.
            return Translation.t("Please note that no money will be refunded to your balance, however,")
                    + (sheet.hasAmount ? Translation.t(" your future instalments will decrease by a value of") + " "
                                         + sheet.kd(refundedAmount) : "")
                    + " " + Translation.t("as per our terms of use")
        case "2":
            return Translation.t("Please note that money is only refunded to your wallet in the balance, and will be in your account for future purchases. Balance can never be redeemed in cash as per our terms of use.Your balance will be refunded with ")
                    + sheet.amountLine
        case "3":
            return Translation.t("You have consumed from this course, more than its value and it cannot be refunded. Please refer to our terms of use for more details")
        case "4":
            return Translation.t("Please note that this course will be refunded with all other courses in this package with amount of ")
                    + sheet.amountLine
        default:
            return consumedPackage
        }
    }
    readonly property real w: AppShell.width
    readonly property bool hasAmount: refundedAmount.trim() !== ""
    readonly property string amountLine: hasAmount ? " " + kd(refundedAmount) : ""

    // An amount reads left to right in both languages.
    function kd(amount: string): string {
        return "\u2066" + amount + " KD\u2069"
    }

    width: Math.max(380, w / 3)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            width: parent.width
            text: Translation.t("Warning!")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.failure
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "withdrawWarning"
            width: parent.width
            text: sheet.warning
            font.pixelSize: 15
            color: Theme.textDark
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            AppButton {
                objectName: "withdrawYes"
                visible: !sheet.cancelOnly
                width: 140
                height: 42
                label: Translation.t("Yes")
                labelSize: 15
                backgroundColor: Theme.failure
                onClicked: {
                    AppOverlay.close(sheet.dialogId)
                    if (sheet.wholeOrder)
                        sheet.cart?.refund(sheet.orderId, 0)
                    else
                        PaymentDialogs.refundItem(sheet.type, sheet.orderId, sheet.isSer)
                }
            }
            AppButton {
                objectName: "withdrawNo"
                width: 140
                height: 42
                label: sheet.cancelOnly ? Translation.t("Cancel") : Translation.t("No")
                labelSize: 15
                backgroundColor: Theme.softButton
                labelColor: Theme.textDark
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
