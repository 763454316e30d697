import QtQuick
import QtQuick.Controls
import Pexa

// One subscriber of a billed course: the name (bold, one line) with the red
// "withdrawn" mark at the end; the phone and the amount in half-strength grey;
// a light divider.
Rectangle {
    id: card
    readonly property real w: AppShell.width
    property string shownName: ""
    property string withdrawnMark: ""
    property string shownPhone: ""
    property string amountText: ""
    color: Theme.background
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.ListItem
    Accessible.name: card.shownName + " " + card.withdrawnMark + " " + card.amountText

    Column {
        id: column
        x: card.w / 64
        width: card.width - 2 * x
        topPadding: card.w / 120
        spacing: card.w / 240
        Item {
            width: parent.width
            height: nameLabel.implicitHeight
            Label {
                id: nameLabel
                horizontalAlignment: Text.AlignLeft
                objectName: "subscriberName"
                anchors.left: parent.left
                width: Math.max(0, parent.width - markLabel.width - card.w / 100)
                text: card.shownName
                font.bold: true
                font.pixelSize: card.w / 85
                color: Theme.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                id: markLabel
                objectName: "subscriberWithdrawn"
                anchors.right: parent.right
                text: card.withdrawnMark
                font.pixelSize: card.w / 100
                color: Theme.failure
            }
        }
        Item {
            width: parent.width
            height: phoneLabel.implicitHeight
            opacity: 0.5
            Label {
                id: phoneLabel
                objectName: "subscriberPhone"
                anchors.left: parent.left
                // A dial code and number read left to right inside either language.
                text: "\u2066" + card.shownPhone + "\u2069"
                font.pixelSize: card.w / 100
                color: Theme.muted
            }
            Label {
                objectName: "subscriberAmount"
                anchors.right: parent.right
                text: card.amountText
                font.pixelSize: card.w / 100
                color: Theme.muted
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
    }
}
