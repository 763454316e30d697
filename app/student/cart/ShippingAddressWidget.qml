import QtQuick
import QtQuick.Controls
import Pexa

// Stands for the checkout subsystem's delivery block until it lands: names the
// view and the values the cart page hands it.
Rectangle {
    id: block
    objectName: "shippingAddressWidget"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property var values: ({})

    width: parent ? parent.width : w
    height: column.implicitHeight + 24
    radius: 12
    border.color: Theme.cardBorder
    color: Theme.background
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4
        Label { text: "ShippingAddressWidget"; font.bold: true; color: Theme.muted }
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.hint
            text: "\u200Emethod " + block.values.method + ", city " + (block.values.cityName || "-")
                  + ", shipping " + block.values.shippingFee + " KD, free from " + block.values.freeShippingAmount
                  + " KD (" + Math.round((block.values.freeShippingProgress || 0) * 100) + "%), notes "
                  + block.values.notesStoreTotal + " KD, pickup branches " + block.values.pickupLocations
        }
    }
}
