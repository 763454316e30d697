import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A service of the cart: name, its help, the pill and its course.
CartRowCard {
    id: rowView
    objectName: "serviceInCart"
    required property int itemId
    required property string title
    required property string courseTitle
    required property string pill
    required property string help
    required property CartPageState pageState
    itemName: title
    onRemoveClicked: pageState.removeItem(itemId, 2)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                text: rowView.title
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
                onClicked: rowView.pageState.openHelp(rowView.help)
            }
            Item { Layout.fillWidth: true }
            CartPill { objectName: "servicePill"; text: rowView.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            width: parent.width
            text: rowView.courseTitle
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
    }
}
