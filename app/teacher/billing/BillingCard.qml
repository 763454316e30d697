import QtQuick
import QtQuick.Controls
import Pexa

// One statement row: the title (bold, one line) with the trailing text at the
// end of the line; the subtitle and "Paid" with the amount, the amount read
// left to right; a light divider. Tappable only when `tappable`.
Tappable {
    id: card
    readonly property real w: AppShell.width
    property string title: ""
    property string trailing: ""
    property string subtitle: ""
    property string amountText: ""
    property bool tappable: false
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: tappable
    text: title + " " + subtitle + " " + Translation.t("Paid") + amountText
    implicitHeight: column.implicitHeight
    contentItem: Item {}
    background: Rectangle {
        color: card.tappable && (card.hovered || card.activeFocus) ? Theme.divider : Theme.background
    }

    Column {
        id: column
        x: card.w / 64
        width: card.width - 2 * x
        topPadding: card.w / 120
        spacing: card.w / 240
        Item {
            width: parent.width
            height: Math.max(titleLabel.implicitHeight, trailingLabel.implicitHeight)
            Label {
                id: titleLabel
                horizontalAlignment: Text.AlignLeft
                objectName: "billingCardTitle"
                anchors.left: parent.left
                width: Math.max(0, parent.width - trailingLabel.width - card.w / 100)
                text: card.title
                font.bold: true
                font.pixelSize: card.w / 85
                color: Theme.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                id: trailingLabel
                objectName: "billingCardTrailing"
                anchors.right: parent.right
                width: Math.min(implicitWidth, parent.width / 2)
                text: card.trailing
                font.pixelSize: card.w / 100
                color: Theme.textDark
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item {
            width: parent.width
            height: Math.max(subtitleLabel.implicitHeight, amountRow.implicitHeight)
            Label {
                id: subtitleLabel
                horizontalAlignment: Text.AlignLeft
                objectName: "billingCardSubtitle"
                anchors.left: parent.left
                width: Math.max(0, parent.width - amountRow.width - card.w / 100)
                text: card.subtitle
                font.pixelSize: card.w / 100
                color: Theme.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                anchors.right: parent.right
                width: amountRow.width
                height: amountRow.height
                Row {
                    id: amountRow
                    // "Paid 12.500 KD" reads left to right in both languages.
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    spacing: 0
                    Label {
                        objectName: "billingCardPaid"
                        text: Translation.t("Paid") + " "
                        font.pixelSize: card.w / 100
                        color: Theme.muted
                    }
                    Label {
                        objectName: "billingCardAmount"
                        text: card.amountText
                        font.pixelSize: card.w / 100
                        font.bold: true
                        color: Theme.subscribed
                    }
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
    }
}
