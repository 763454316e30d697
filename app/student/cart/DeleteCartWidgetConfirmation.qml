import QtQuick
import QtQuick.Controls
import Pexa

// The clear-the-cart question, in its cart form or its notes-store form. The
// buttons only report "clear" and "second" (Cancel, or Go To Cart in the
// store); the opener's actions close the dialog.
Rectangle {
    id: card
    objectName: "deleteCartConfirmation"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property bool notesStore: false

    width: w / 1.53
    height: column.implicitHeight + 48
    radius: 30
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.w / 16
            height: width
            asset: "assets/images/clear_cart_icon.svg"
            vector: true
        }
        Label {
            objectName: "confirmationMessage"
            width: parent.width
            text: card.notesStore
                  ? Translation.t("sorry You have items in cart please clear cart or checkout so you can shopping from notes store")
                  : Translation.t("Do you want clear the cart?")
            color: Theme.textDark
            font.pixelSize: card.w / 80
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: card.w / 100
            DialogButton {
                objectName: "clearButton"
                width: Math.min(card.w / 2.71, (column.width - parent.spacing) / 2)
                height: card.w / 25.6
                text: Translation.t("Clear")
                tint: Theme.failure
                onClicked: AppOverlay.act(card.dialogId, "clear")
            }
            DialogButton {
                objectName: "secondButton"
                width: Math.min(card.w / 2.71, (column.width - parent.spacing) / 2)
                height: card.w / 25.6
                text: card.notesStore ? Translation.t("Go To Cart") : Translation.t("Cancel")
                tint: Theme.failure
                outlined: true
                onClicked: AppOverlay.act(card.dialogId, "second")
            }
        }
    }
}
