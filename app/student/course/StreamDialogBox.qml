import QtQuick
import QtQuick.Controls
import Pexa

// The white box of the broadcast's dialogs: a bold title, a text, then the buttons.
Rectangle {
    id: box
    property int dialogId: 0
    property string title: ""
    property string text: ""
    property real boxWidth: w / 3.2
    default property alias content: buttons.data
    readonly property real w: AppShell.width
    width: boxWidth
    height: column.implicitHeight + 48
    radius: 24
    color: Theme.background

    Column {
        id: column
        x: 24
        y: 24
        width: box.width - 48
        spacing: 14
        Label {
            objectName: "dialogTitle"
            width: parent.width
            text: box.title
            font.pixelSize: 20
            font.bold: true
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "dialogText"
            width: parent.width
            text: box.text
            font.pixelSize: 15
            color: Theme.text
            wrapMode: Text.Wrap
        }
        Column {
            id: buttons
            width: parent.width
            spacing: 10
        }
    }
}
