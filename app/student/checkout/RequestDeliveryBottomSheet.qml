import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart

// Asks whether a paid order is to be delivered; "Yes" goes on to the address form
// with the order, whose save quotes the fee and opens checkout in delivery mode.
Rectangle {
    id: sheet
    objectName: "requestDeliverySheet"
    property int dialogId: 0
    property int orderId: 0
    // The orders page's binding registers the cart controller; a sheet opened
    // without one can only close.
    readonly property CartController cart: Registry.isRegistered("CartController")
        ? Registry.find("CartController") as CartController : null
    readonly property real w: AppShell.width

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
        spacing: 16
        Label {
            width: parent.width
            text: Translation.t("Request Delivery")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "requestDeliveryQuestion"
            width: parent.width
            text: Translation.t("Would you like this order to be delivered")
            font.pixelSize: 15
            color: Theme.muted
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "requestDeliveryYes"
            width: parent.width
            height: 44
            label: Translation.t("Yes")
            labelSize: 15
            backgroundColor: Theme.brand
            labelColor: Theme.textOnPrimary
            onClicked: {
                const cart = sheet.cart
                const orderId = sheet.orderId
                AppOverlay.close(sheet.dialogId)
                if (!cart)
                    return
                cart.startRequestDelivery(orderId)
            }
        }
        AppButton {
            objectName: "requestDeliveryNo"
            width: parent.width
            height: 44
            label: Translation.t("No")
            labelSize: 15
            backgroundColor: Theme.background
            borderColor: Theme.textDark
            labelColor: Theme.text
            onClicked: AppOverlay.close(sheet.dialogId)
        }
    }
}
