pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart

// "Paid successfully": the coins won and the paid subscriptions of the last order.
// With returnHome it leads to "/home" after half a second unless it goes first.
Item {
    id: widget
    objectName: "successfullyPaid"
    property int dialogId: 0
    property bool returnHome: false
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property var order: cart ? cart.order : ({})
    readonly property var coinsLine: PaymentDialogs.coinsLine(order.coins)
    readonly property var orderIds: order.order_ids ?? []
    readonly property real w: AppShell.width

    width: Math.max(320, w / 3.24 - 32)
    height: column.implicitHeight

    ClockTimer {
        id: homeTimer
        interval: 500
        onTriggered: Router.offAllNamed(RouteNames.home)
    }
    Component.onCompleted: {
        if (returnHome)
            homeTimer.start()
    }

    Column {
        id: column
        width: parent.width
        spacing: 14
        Label {
            objectName: "paidTitle"
            width: parent.width
            text: Translation.t("Paid successfully")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "paidCoins"
            width: parent.width
            visible: widget.coinsLine.shown
            text: widget.coinsLine.text
            font.pixelSize: 16
            color: Theme.primary
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Repeater {
            model: widget.orderIds
            delegate: Row {
                id: paidRow
                required property var modelData
                objectName: "paidOrder"
                anchors.horizontalCenter: parent.horizontalCenter
                Label {
                    text: Translation.t("you have paid ")
                    maximumLineCount: 2
                    color: Theme.textDark
                }
                Label {
                    text: Translation.t("Subscription") + " #" + paidRow.modelData
                    font.underline: true
                    maximumLineCount: 2
                    color: Theme.link
                }
            }
        }
        AppButton {
            objectName: "goToSubscriptions"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 260)
            height: 44
            label: Translation.t("go to Subscriptions")
            labelSize: 15
            onClicked: {
                homeTimer.stop()
                PaymentDialogs.cancelHomeReturns()
                AppOverlay.close(widget.dialogId)
                Router.offAllNamed(RouteNames.subscriptions, { value: true })
            }
        }
    }
}
