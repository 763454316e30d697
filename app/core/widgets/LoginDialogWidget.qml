import QtQuick
import QtQuick.Controls
import Pexa

// The body of the "number not registered" dialog.
Item {
    id: widget
    property int dialogId: 0
    readonly property real w: AppShell.width
    width: w / 3.24 - 32
    height: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 20
        Label {
            width: parent.width
            text: Translation.t("Sorry, this number is not found in our database ?")
            font.family: AppShell.fontFamily
            font.pixelSize: 17
            font.bold: true
            color: Theme.textDark
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        DialogButton {
            objectName: "createAccountButton"
            width: parent.width
            text: Translation.t("Create New Account")
            onClicked: AppOverlay.act(widget.dialogId, "create")
        }
    }
}
