import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// Coins just won: the gift over a white card, the sum on a banner. No buttons:
// it closes itself after 5 s and leads into the next wizard step, if any.
Item {
    id: popup
    objectName: "giftPopUp"
    property int dialogId: 0
    property int coins: 0
    property int nextStep: 0
    readonly property real w: AppShell.width
    readonly property string message: Translation.t("Congratulations, you have won") + " " + coins + " "
                                      + Translation.t("coins")

    width: Math.min(w * 0.5, 460)
    height: card.y + card.height

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    GiftPopUpState {
        id: state
        dialogId: popup.dialogId
        nextStep: popup.nextStep
    }
    Component.onCompleted: state.start()

    Rectangle {
        id: card
        y: gift.height / 2
        width: parent.width
        height: gift.height / 2 + 24 + banner.height + 24
        radius: 16
        color: Theme.background

        Rectangle {
            id: banner
            objectName: "giftBanner"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            height: label.implicitHeight + 28
            radius: 12
            color: Theme.primary
            Label {
                id: label
                objectName: "giftMessage"
                anchors.centerIn: parent
                width: parent.width - 24
                text: popup.message
                color: Theme.textOnPrimary
                font.bold: true
                font.pixelSize: 18
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }

    Image {
        id: gift
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(popup.width * 0.45, 180)
        height: width
        source: "qrc:/assets/images/gift.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
    }
}
