import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// Asked before a friends coupon is created on the coupons page.
Rectangle {
    id: sheet
    objectName: "createCouponSheet"
    property int dialogId: 0
    readonly property WalletController wallet: Registry.find("WalletController") as WalletController
    readonly property real w: AppShell.width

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
            text: Translation.t("Create a friends coupon")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: parent.width
            text: Translation.t("Are You Sure You Create a friends coupon")
            font.pixelSize: 15
            color: Theme.hint
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "createCouponConfirm"
            width: parent.width
            height: 44
            label: Translation.t("Create")
            labelSize: 15
            enabled: sheet.wallet !== null && !sheet.wallet.creatingCoupon
            onClicked: {
                const wallet = sheet.wallet
                AppOverlay.close(sheet.dialogId)
                wallet.createCoupon(false)
            }
        }
        AppButton {
            objectName: "createCouponCancel"
            width: parent.width
            height: 44
            label: Translation.t("Cancel")
            labelSize: 15
            backgroundColor: Theme.background
            borderColor: Theme.brand
            labelColor: Theme.brand
            onClicked: AppOverlay.close(sheet.dialogId)
        }
    }
}
