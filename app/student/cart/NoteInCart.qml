import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// Printed notes in the cart: image, name (two lines), the pill, and the
// installment discount when the notes were partly paid.
CartRowCard {
    id: rowView
    objectName: "noteInCart"
    required property var row
    required property CartPageState pageState
    itemName: row.name
    onRemoveClicked: pageState.removeNote(row.id)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            spacing: rowView.w / 100
            AppImage {
                Layout.preferredWidth: rowView.w / 22
                Layout.preferredHeight: rowView.w / 22
                source: rowView.row.image
                radius: 10
            }
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.row.name
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            CartPill { objectName: "notePill"; text: rowView.row.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            visible: rowView.row.installment !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.row.installment
            wrapMode: Text.WordWrap
            font.pixelSize: rowView.w / 100
            color: Theme.primary
        }
    }
}
