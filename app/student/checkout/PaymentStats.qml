import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Checkout

// "Unpaid": closes itself after five seconds.
Rectangle {
    id: card
    objectName: "paymentStats"
    property int dialogId: 0
    width: 360
    height: column.implicitHeight + 40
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
        width: parent.width - 40
        spacing: 12
        Label {
            objectName: "unpaidTitle"
            width: parent.width
            text: Translation.t("Unpaid")
            color: Theme.failure
            font.pixelSize: 20
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: parent.width
            text: "Something went wrong, \nplease try again"
            maximumLineCount: 2
            color: Theme.textDark
            font.pixelSize: 15
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
