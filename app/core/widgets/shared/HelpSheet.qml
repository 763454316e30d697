import QtQuick
import QtQuick.Controls
import Pexa

// The help text of a section row in a dialog that closes on a tap anywhere.
Popup {
    id: sheet
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property string title: ""
    property string text: ""
    property bool richText: false
    parent: Overlay.overlay
    modal: true
    // A popup takes no font from the page below it.
    font.family: AppShell.fontFamily
    anchors.centerIn: parent
    width: Math.min(w / 2.5, parent ? parent.width - 40 : w)
    padding: w / 64
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle { radius: 15; color: Theme.background }
    contentItem: Column {
        spacing: sheet.w / 128
        Label {
            visible: sheet.title !== ""
            width: parent.width
            text: sheet.title
            wrapMode: Text.WordWrap
            font.weight: Font.Bold
            font.pixelSize: sheet.w / 64
            color: Theme.text
        }
        Label {
            width: parent.width
            text: sheet.text
            textFormat: sheet.richText ? Text.RichText : Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: sheet.w / 80
            color: Theme.text
        }
    }
    TapHandler { onTapped: sheet.close() }
}
