import QtQuick
import QtQuick.Controls
import Pexa

// A message body with "Done", which leaves only the home page.
Item {
    id: widget
    objectName: "joinedActiveClassWidget"
    property int dialogId: 0
    property string content
    property bool richText: false
    property real largeDivisor: 52.1
    property real smallDivisor: 16.6

    readonly property real w: AppShell.width
    width: w / 3.24 - 32
    height: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 20
        Label {
            objectName: "joinedContent"
            width: parent.width
            text: widget.content
            textFormat: widget.richText ? Text.StyledText : Text.PlainText
            font.family: AppShell.fontFamily
            font.pixelSize: widget.w / (Constans.isLargeScreen ? widget.largeDivisor : widget.smallDivisor)
            font.bold: true
            color: Theme.textDark
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        DialogButton {
            objectName: "doneButton"
            width: parent.width
            text: "Done"
            onClicked: AppOverlay.doneToHome(widget.dialogId)
        }
    }
}
