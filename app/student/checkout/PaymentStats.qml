import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// "Unpaid": closes itself, and only itself, five seconds after it was made.
Rectangle {
    id: card
    objectName: "paymentStats"
    property int dialogId: 0
    readonly property real w: AppShell.width
    width: Math.max(320, w / 3.5)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    ClockTimer {
        id: closer
        interval: 5000
        onTriggered: AppOverlay.close(card.dialogId)
    }
    Component.onCompleted: closer.start()

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            CheckoutAnimation {
                objectName: "unpaidAnimation"
                asset: "assets/jsons/checkout_field_2.json"
                width: 50
                height: 50
            }
            Label {
                objectName: "unpaidTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Unpaid")
                color: Theme.failure
                font.pixelSize: 20
                font.weight: Font.Bold
            }
        }
        Label {
            objectName: "unpaidText"
            width: parent.width
            // Shown as written, in every language.
            text: "Something went wrong, \nplease try again"
            maximumLineCount: 2
            color: Theme.textDark
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
