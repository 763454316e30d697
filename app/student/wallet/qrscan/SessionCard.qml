import QtQuick
import QtQuick.Controls
import Pexa

// One session of a scanned class; shows only, no action.
Rectangle {
    id: card
    property string title: ""
    property string room: ""
    property string dateLine: ""
    property string timeLine: ""

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 6
        Row {
            width: parent.width
            Label {
                objectName: "sessionTitle"
                width: parent.width / 2
                text: card.title
                font.bold: true
                font.pixelSize: 16
                color: Theme.textDark
            }
            Label {
                width: parent.width / 2
                horizontalAlignment: Text.AlignRight
                text: card.room
                font.pixelSize: 15
                color: Theme.primary
            }
        }
        Row {
            width: parent.width
            spacing: 8
            AppIcon { width: 18; height: 18; asset: "assets/images/calander.svg"; vector: true }
            Label { objectName: "sessionDate"; text: card.dateLine; font.pixelSize: 14; color: Theme.textDark }
        }
        Label {
            objectName: "sessionTime"
            width: parent.width
            text: card.timeLine
            font.pixelSize: 14
            color: Theme.hint
        }
    }
}
