import QtQuick
import QtQuick.Controls
import Pexa

// The whole text of a long notification.
Rectangle {
    id: sheet
    objectName: "notificationSheet"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property string message: ""
    width: Math.min(w * 0.6, 720)
    height: text.implicitHeight + 48
    radius: 16
    color: Theme.background
    border.color: Theme.cardBorder
    Label {
        id: text
        objectName: "notificationSheetText"
        anchors.fill: parent
        anchors.margins: 24
        text: RichText.plain(sheet.message)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.5
        font.family: AppShell.fontFor(sheet.message)
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: Theme.text
    }
}
