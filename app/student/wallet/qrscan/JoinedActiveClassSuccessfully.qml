import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// After a paid join: the room to go to; "Done" goes home. Its texts stay as written.
Rectangle {
    id: dialog
    objectName: "joinedActiveClass"
    property int dialogId: 0
    readonly property real w: AppShell.width
    readonly property WalletController wallet: Registry.isRegistered("WalletController")
        ? Registry.find("WalletController") as WalletController : null
    readonly property var activeClass: wallet ? wallet.activeClass : ({})
    readonly property string room: String(activeClass.current_room ?? "")

    width: Math.max(360, w / 3.1)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background
    // a white card over white page cards needs an edge
    border.color: Theme.cardBorder

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Label {
            width: parent.width
            text: "Joined Successfully"
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            LayoutMirroring.enabled: false
            Label { text: "Go To Room Number"; font.pixelSize: 16; color: Theme.textDark }
            Label {
                objectName: "joinedRoom"
                text: " ( " + dialog.room + " )"
                font.pixelSize: 16
                font.bold: true
                color: Theme.primary
            }
        }
        AppButton {
            objectName: "joinedDone"
            width: parent.width
            height: 44
            label: "Done"
            labelSize: 15
            onClicked: {
                AppOverlay.close(dialog.dialogId)
                Router.offAllNamed(RouteNames.home)
            }
        }
    }
}
