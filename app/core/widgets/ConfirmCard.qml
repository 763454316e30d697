import QtQuick
import QtQuick.Controls
import Pexa

// The white rounded card of the confirmation dialogs: a title, an optional
// question and two buttons.
Rectangle {
    id: card
    property int dialogId: 0
    property string title
    property string question
    property string primaryText
    property string primaryAction
    property color primaryTint: Theme.failure
    property string secondaryText
    property color secondaryTint: Theme.failure
    property bool secondaryOutlined: false
    property bool quitOnPrimary: false

    readonly property real w: AppShell.width
    // The same width on every screen, unlike the decorated dialog frame.
    width: w / 1.53
    height: Math.min(column.implicitHeight + 48, (Window.height > 0 ? Window.height : 768) * 0.9)
    radius: 16
    color: Theme.background
    border.color: Theme.cardBorder

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 16
            Label {
                width: parent.width
                text: card.title
                font.family: AppShell.fontFamily
                font.pixelSize: 20
                font.bold: true
                color: Theme.text
                horizontalAlignment: Text.AlignHCenter
            }
            Label {
                width: parent.width
                visible: card.question !== ""
                text: card.question
                font.family: AppShell.fontFamily
                font.pixelSize: 16
                color: Theme.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            DialogButton {
                objectName: "primaryButton"
                width: parent.width
                text: card.primaryText
                tint: card.primaryTint
                onClicked: {
                    AppOverlay.act(card.dialogId, card.primaryAction)
                    AppOverlay.close(card.dialogId)
                    if (card.quitOnPrimary)
                        AppOverlay.quitApp()
                }
            }
            DialogButton {
                objectName: "secondaryButton"
                width: parent.width
                text: card.secondaryText
                tint: card.secondaryTint
                outlined: card.secondaryOutlined
                onClicked: AppOverlay.close(card.dialogId)
            }
        }
    }
}
