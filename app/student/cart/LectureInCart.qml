import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A lecture of the cart: name and pill, then its course (and sub-course).
CartRowCard {
    id: rowView
    objectName: "lectureInCart"
    required property var row
    required property CartPageState pageState
    itemName: row.name
    onRemoveClicked: pageState.removeItem(row.id, 3)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.row.name
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            CartPill { objectName: "lecturePill"; text: rowView.row.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "lectureSecondLine"
            width: parent.width
            text: rowView.row.secondLine
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
    }
}
