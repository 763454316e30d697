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
    required property int itemId
    required property string title
    required property string picture
    required property string pill
    required property string installment
    required property CartPageState pageState
    itemName: title
    onRemoveClicked: pageState.removeNote(itemId)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            spacing: rowView.w / 100
            AppImage {
                Layout.preferredWidth: rowView.w / 22
                Layout.preferredHeight: rowView.w / 22
                source: rowView.picture
                radius: 10
            }
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            CartPill { objectName: "notePill"; text: rowView.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            visible: rowView.installment !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.installment
            wrapMode: Text.WordWrap
            font.pixelSize: rowView.w / 100
            color: Theme.primary
        }
    }
}
