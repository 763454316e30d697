import QtQuick
import QtQuick.Controls
import Pexa

// A ticked level's selector: its title above, a frame with the summary (or the
// hint) and a down arrow; a tap, Space or Return opens the level's sheet.
Column {
    id: selector
    property string title: ""
    property string shown: ""
    signal opened()
    spacing: 6

    Label {
        objectName: "selectorTitle"
        width: selector.width
        horizontalAlignment: Text.AlignLeft
        text: selector.title
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: Theme.textDark
    }
    Tappable {
        id: frame
        objectName: "selectorFrame"
        width: selector.width
        height: 48
        text: selector.title
        Accessible.description: selector.shown
        onClicked: selector.opened()
        background: Rectangle {
            radius: 12
            color: Theme.background
            border.width: frame.activeFocus ? 2 : 1
            border.color: frame.activeFocus ? Theme.brand : Theme.fieldBorder
        }
        Label {
            objectName: "selectorText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - arrow.width
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            text: selector.shown
            font.pixelSize: 16
            font.family: AppShell.fontFor(selector.shown)
            color: selector.shown === selector.title ? Theme.hint : Theme.text
        }
        AppIcon {
            id: arrow
            width: 18
            height: 18
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/images/arrow_below.svg"
            vector: true
        }
    }
}
