import QtQuick
import Pexa

// The frosted square with the cart button of the course and package cards.
// `name` says which item the button is for: a row holds many cards. Its picture
// is decoded only while the square shows.
Rectangle {
    id: square
    property string name: ""
    property bool inCart: false
    property bool shows: true
    property real side: 0
    readonly property string text: name !== "" ? Translation.t(inCart ? "Remove %1 from cart" : "Add %1 to cart").arg(name)
                                               : Translation.t(inCart ? "remove" : "Add To Cart")
    readonly property string asset: inCart ? "assets/images/subcourse_cart_fill.svg" : "assets/images/cart_icon.svg"
    signal tapped()

    visible: shows
    radius: 10
    color: Theme.frosted

    IconButton {
        objectName: square.objectName + "Icon"
        anchors.centerIn: parent
        width: square.side
        height: square.side
        text: square.text
        asset: square.shows ? square.asset : ""
        vector: true
        onClicked: square.tapped()
    }
}
