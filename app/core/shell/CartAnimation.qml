import QtQuick
import Pexa

// The cart's animation: the cart picture gives a short hop and a ring each
// time its "Pressed" input (Constans.cartAnimationInput) flips.
Item {
    id: cart
    objectName: "cartAnimation"
    implicitWidth: 32
    implicitHeight: 32
    property var input: Constans.cartAnimationInput
    readonly property bool pressed: input ? input.value : false
    onPressedChanged: hop.restart()

    AppIcon {
        id: icon
        anchors.fill: parent
        asset: "assets/images/cart.svg"
        vector: true
        tint: Theme.primary
        transformOrigin: Item.Bottom
    }
    Rectangle {
        id: ring
        anchors.centerIn: parent
        width: parent.width
        height: width
        radius: width / 2
        color: "transparent"
        border.color: Theme.primary
        border.width: 2
        opacity: 0
    }
    SequentialAnimation {
        id: hop
        ParallelAnimation {
            NumberAnimation { target: icon; property: "scale"; from: 1; to: 1.25; duration: 150; easing.type: Easing.OutQuad }
            NumberAnimation { target: ring; property: "opacity"; from: 0.8; to: 0; duration: 400 }
            NumberAnimation { target: ring; property: "scale"; from: 1; to: 1.6; duration: 400 }
        }
        NumberAnimation { target: icon; property: "scale"; to: 1; duration: 200; easing.type: Easing.OutBounce }
    }
}
