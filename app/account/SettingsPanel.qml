import QtQuick
import QtQuick.Controls
import Pexa

// The white panel of the settings dialogs and sheets: a bold title, an
// optional grey text, then the content.
Rectangle {
    id: panel
    property int dialogId: 0
    property string title: ""
    property string text: ""
    property alias image: picture.asset
    default property alias content: body.data
    readonly property real w: AppShell.width
    width: Math.min(w * 0.9, 480)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        x: 24
        y: 24
        width: panel.width - 48
        spacing: 14
        AppIcon {
            id: picture
            visible: asset !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            vector: true
        }
        Label {
            objectName: "panelTitle"
            width: parent.width
            text: panel.title
            font.family: AppShell.fontFamily
            font.pixelSize: 20
            font.bold: true
            color: Theme.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            objectName: "panelText"
            visible: panel.text !== ""
            width: parent.width
            text: panel.text
            font.family: AppShell.fontFamily
            font.pixelSize: 15
            color: Theme.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Column {
            id: body
            width: parent.width
            spacing: 12
        }
    }
}
