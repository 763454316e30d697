import QtQuick
import QtQuick.Controls
import Pexa

// Why the plan cannot be split: the server's message; a tap anywhere closes it.
Rectangle {
    id: box
    objectName: "installmentDeclarationBox"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property string message
    width: w / 3
    height: text.implicitHeight + 48
    radius: 16
    color: Theme.background
    Label {
        id: text
        objectName: "installmentDeclarationText"
        anchors.centerIn: parent
        width: parent.width - 48
        text: box.message
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Math.max(13, box.w / 91)
        color: Theme.textDark
    }
    TapHandler { onTapped: AppOverlay.close(box.dialogId) }
}
