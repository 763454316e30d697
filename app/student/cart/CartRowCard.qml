import QtQuick
import QtQuick.Controls
import Pexa

// The card of a cart row: white, rounded, a light border, and the small remove
// button over its top edge near the start corner.
Item {
    id: frame
    readonly property real w: AppShell.width
    property bool removable: true
    property string itemName: ""
    default property alias content: inner.data
    signal removeClicked()

    width: parent ? parent.width : w
    implicitHeight: card.height + w / 100

    Rectangle {
        id: card
        y: frame.w / 100
        width: parent.width
        height: inner.childrenRect.height + 2 * (frame.w / 80)
        radius: 12
        color: Theme.background
        border.color: Theme.cardBorder
        Item {
            id: inner
            x: frame.w / 80
            y: frame.w / 80
            width: card.width - 2 * x
            height: childrenRect.height
        }
    }
    IconButton {
        objectName: "removeButton"
        visible: frame.removable
        anchors.left: parent.left
        anchors.leftMargin: frame.w / 100
        y: 0
        width: frame.w / 50
        height: width
        text: Translation.t("remove") + " " + frame.itemName
        asset: "assets/images/close.svg"
        vector: true
        tint: Theme.textDark
        background: Rectangle { color: Theme.background; border.color: Theme.cardBorder; radius: 4 }
        onClicked: frame.removeClicked()
    }
}
