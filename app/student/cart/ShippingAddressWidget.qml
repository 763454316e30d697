pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// The cart's shipping block: free-shipping progress, the method row and then
// the delivery address with its fee or the pickup branches. It holds no state:
// the cart page hands it the controller's values on every rebuild.
Column {
    id: block
    objectName: "shippingAddressWidget"
    readonly property real w: AppShell.width
    property var values: ({})
    readonly property CartController cart: Registry.isRegistered("CartController")
        ? Registry.find("CartController") as CartController : null
    readonly property bool english: AppShell.language === "en"
    readonly property color progressColor: values.barReached ? Theme.statusGreen : Theme.primary
    readonly property var branches: values.branches || []

    width: parent ? parent.width : w
    spacing: 10

    MyDivider { compact: true }
    Label {
        width: parent.width
        horizontalAlignment: Text.AlignLeft
        text: Translation.t("shipping")
        font.bold: true
        font.pixelSize: 16
        color: Theme.textDark
    }
    Label {
        objectName: "freeShippingLine"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Translation.t("Free shipping for orders above") + " " + (block.values.freeShippingAmount || "")
              + Translation.t("KD")
        color: Theme.primary
        font.pixelSize: 14
    }
    RowLayout {
        width: parent.width
        spacing: 12
        Label {
            objectName: "notesValue"
            text: Translation.t("Delivery Items Value") + " : " + (block.values.notesStoreTotal || "")
                  + Translation.t("KD")
            color: block.progressColor
            font.pixelSize: 14
        }
        ProgressBar {
            id: bar
            objectName: "freeShippingBar"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: block.values.freeShippingProgress || 0
            Accessible.name: Translation.t("Delivery Items Value")
            // Fills from the right unless the language is English.
            LayoutMirroring.enabled: !block.english
            background: Rectangle {
                implicitHeight: 8
                radius: 4
                color: Theme.placeholder
            }
            contentItem: Item {
                implicitHeight: 8
                Rectangle {
                    width: bar.position * parent.width
                    height: parent.height
                    x: bar.LayoutMirroring.enabled ? parent.width - width : 0
                    radius: 4
                    color: block.progressColor
                }
            }
        }
    }
    // The method row: pickup only with a branch to pick up from.
    Row {
        objectName: "methodRow"
        width: parent.width
        DeliveryMethodWidget {
            objectName: "pickUpMethod"
            visible: block.values.showPickUp === true
            width: parent.width / 2
            method: CartController.PickUp
        }
        DeliveryMethodWidget {
            objectName: "deliveryMethod"
            width: block.values.showPickUp === true ? parent.width / 2 : parent.width
            method: CartController.Delivery
            onlyOption: block.values.showPickUp !== true
        }
    }
    // Delivery: the address card.
    Rectangle {
        objectName: "addressCard"
        visible: block.values.method === CartController.Delivery
        width: parent.width
        height: card.implicitHeight + 24
        radius: 10
        color: Theme.background
        border.color: Theme.cardBorder
        Column {
            id: card
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("shippingAddress")
                font.bold: true
                font.pixelSize: 15
                color: Theme.textDark
            }
            ItemDelegate {
                id: addYourAddress
                Accessible.onPressAction: Press.click(addYourAddress)
                Keys.onPressed: (event) => Press.key(addYourAddress, event)
                // Reached by Tab; a click leaves the focus where it is.
                focusPolicy: Qt.TabFocus
                objectName: "addYourAddress"
                visible: block.values.addressComplete !== true
                width: parent.width
                padding: 0
                background: null
                text: Translation.t("addYourAddress")
                Accessible.name: text
                onClicked: block.cart?.onTapAddAddress(false, 0)
                contentItem: Row {
                    spacing: 8
                    AppIcon { width: 20; height: 20; asset: "assets/images/map_pin.svg"; vector: true; tint: Theme.primary }
                    Label { text: Translation.t("addYourAddress"); color: Theme.textDark; font.pixelSize: 14 }
                    Label {
                        objectName: "addressCoins"
                        // Nothing to promise when the profile names no coins for the address.
                        visible: (block.values.coinsForAddress || "") !== ""
                        text: "+" + block.values.coinsForAddress + Translation.t(" coins")
                        color: Theme.primary
                        font.pixelSize: 14
                    }
                }
            }
            RowLayout {
                visible: block.values.addressComplete === true
                width: parent.width
                spacing: 8
                AppIcon { width: 20; height: 20; asset: "assets/images/map_pin.svg"; vector: true; tint: Theme.primary }
                Label {
                    objectName: "addressLine"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: block.values.addressLine || ""
                    color: Theme.textDark
                    font.pixelSize: 14
                }
                IconButton {
                    objectName: "editAddress"
                    implicitWidth: 28
                    implicitHeight: 28
                    asset: "assets/images/edit.svg"
                    vector: true
                    tint: Theme.primary
                    text: Translation.t("Edit")
                    onClicked: block.cart?.onEditAddress()
                }
            }
            Row {
                width: parent.width
                visible: block.values.addressComplete === true
                spacing: 8
                AppIcon { width: 20; height: 20; asset: "assets/images/call.svg"; vector: true; tint: Theme.primary }
                Label {
                    objectName: "addressPhone"
                    // The code and the number read left to right on the reading side.
                    text: "\u200E+965 " + (block.values.shippingPhone || "")
                    color: Theme.textDark
                    font.pixelSize: 14
                }
            }
            Row {
                width: parent.width
                visible: block.values.addressComplete === true
                spacing: 8
                AppIcon { width: 20; height: 20; asset: "assets/images/notesvg.svg"; vector: true; tint: Theme.primary }
                Label {
                    objectName: "addressNote"
                    text: block.values.addressNote ? block.values.addressNote : Translation.t("Add note")
                    font.bold: !block.values.addressNote
                    color: Theme.textDark
                    font.pixelSize: 14
                }
            }
            RowLayout {
                width: parent.width
                Label {
                    Layout.fillWidth: true
                    text: Translation.t("shippingFess")
                    color: Theme.textDark
                    font.pixelSize: 14
                }
                Label {
                    objectName: "shippingFee"
                    text: (block.values.shippingFee || "") + Translation.t("KD")
                    color: Theme.textDark
                    font.bold: true
                    font.pixelSize: 14
                }
            }
        }
    }
    // Pickup: one card per branch.
    Repeater {
        model: block.values.method === CartController.PickUp ? block.branches : []
        delegate: AddressBranchWidget {
            required property var modelData
            required property int index
            objectName: "branch" + index
            width: block.width
            branch: modelData
            onTapped: block.cart?.onShowBranchAddress(index)
        }
    }
    MyDivider { compact: true }
}
