import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart

// One half of the method selector; a lone button is rounded on every corner.
Tappable {
    id: button
    readonly property real w: AppShell.width
    // CartController.PickUp or CartController.Delivery
    property int method: CartController.Delivery
    property bool onlyOption: false
    readonly property CartController cart: Registry.isRegistered("CartController")
        ? Registry.find("CartController") as CartController : null
    readonly property bool chosen: cart !== null && cart.method === method
    readonly property bool leading: method === CartController.PickUp
    readonly property real r: 10

    text: method === CartController.PickUp ? Translation.t("pickUp") : Translation.t("delivery")
    Accessible.name: text
    checkable: false
    implicitHeight: 42
    onClicked: cart?.selectPickUpMethod(method)

    contentItem: Label {
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 15
        color: button.chosen ? Theme.textOnPrimary : Theme.primary
    }
    // Rounded on the side that faces out of the pair (leading for pickup, trailing for delivery).
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: button.r
            color: button.chosen ? Theme.primary : Theme.background
            border.color: Theme.primary
            border.width: 1
        }
        Rectangle {
            // covers the inner corners of a half of the pair
            visible: !button.onlyOption
            width: button.r + 1
            y: 1
            height: parent.height - 2
            x: (button.leading !== button.LayoutMirroring.enabled) ? parent.width - width - 1 : 1
            color: button.chosen ? Theme.primary : Theme.background
        }
        Rectangle {
            visible: !button.onlyOption
            width: 1
            height: parent.height
            x: (button.leading !== button.LayoutMirroring.enabled) ? parent.width - 1 : 0
            color: Theme.primary
        }
    }
}
