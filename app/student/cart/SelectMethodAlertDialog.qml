import QtQuick
import QtQuick.Controls
import Pexa

// "checkout failed" with the reason the caller translated; a tap anywhere closes it.
Rectangle {
    id: card
    objectName: "selectMethodAlertDialog"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property string message: ""

    width: Math.max(320, w / 3)
    height: column.implicitHeight + 48
    radius: 30
    color: Theme.background
    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            CheckoutAnimation {
                objectName: "checkoutFailedAnimation"
                asset: "assets/jsons/checkout_field.json"
                width: Math.max(40, card.w / 26)
                height: width
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("checkout failed")
                font.bold: true
                font.pixelSize: Math.max(16, card.w / 70)
                color: Theme.text
            }
        }
        Label {
            objectName: "selectMethodMessage"
            width: parent.width
            text: card.message
            wrapMode: Text.WordWrap
            font.pixelSize: Math.max(13, card.w / 91)
            horizontalAlignment: Text.AlignHCenter
            color: Theme.hint
        }
    }
    TapHandler { onTapped: AppOverlay.close(card.dialogId) }
}
