import QtQuick
import QtQuick.Controls
import Pexa

// "Are you sure?" before a refund; "Yes" goes on to the warning of the refund case.
Rectangle {
    id: sheet
    objectName: "withdrawSureSheet"
    property int dialogId: 0
    property bool wholeOrder: true
    property int orderId: 0
    property string refundedAmount: ""
    property string status: ""
    property bool isSer: false
    property string type: ""
    readonly property real w: AppShell.width
    readonly property string question: {
        if (wholeOrder)
            return Translation.t("Are You Sure You Want Withdraw Subscription #") + orderId
        return Translation.t(Translation.t("Are You Sure You Want Withdraw from this") + " "
                             + (isSer ? Translation.t("Service") : Translation.t(type)))
    }

    width: Math.max(360, w / 3.1)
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
            text: Translation.t("Withdraw")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "withdrawQuestion"
            width: parent.width
            text: sheet.question
            font.pixelSize: 15
            color: Theme.textDark
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            AppButton {
                objectName: "withdrawSureYes"
                width: 140
                height: 42
                label: Translation.t("Yes")
                labelSize: 15
                onClicked: {
                    const props = { wholeOrder: sheet.wholeOrder, orderId: sheet.orderId,
                                    refundedAmount: sheet.refundedAmount, status: sheet.status,
                                    isSer: sheet.isSer, type: sheet.type }
                    AppOverlay.close(sheet.dialogId)
                    AppOverlay.openDialog("WindowsDialog", {
                        childSource: "qrc:/qt/qml/Pexa/Student/Cart/WithdrawBottomSheet",
                        childProperties: props })
                }
            }
            AppButton {
                objectName: "withdrawSureNo"
                width: 140
                height: 42
                label: Translation.t("No")
                labelSize: 15
                backgroundColor: Theme.softButton
                labelColor: Theme.textDark
                onClicked: AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
