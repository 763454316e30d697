import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A service of the cart: name, its help, the pill and its course.
CartRowCard {
    id: rowView
    objectName: "serviceInCart"
    required property var row
    required property CartPageState pageState
    itemName: row.name
    onRemoveClicked: pageState.removeItem(row.id, 2)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                text: rowView.row.name
                elide: Text.ElideRight
                Layout.maximumWidth: rowView.width * 0.6
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            IconButton {
                objectName: "serviceHelp"
                Layout.preferredWidth: rowView.w / 80
                Layout.preferredHeight: rowView.w / 80
                text: Translation.t("Help")
                asset: "assets/images/help.svg"
                vector: true
                tint: Theme.icon
                onClicked: rowView.pageState.openHelp(rowView.row.help)
            }
            Item { Layout.fillWidth: true }
            CartPill { objectName: "servicePill"; text: rowView.row.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            width: parent.width
            text: rowView.row.courseName
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
    }
}
