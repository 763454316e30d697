import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A lecture of the cart: name and pill, then its course (and sub-course).
CartRowCard {
    id: rowView
    objectName: "lectureInCart"
    required property int itemId
    required property string title
    required property string pill
    required property string secondLine
    required property CartPageState pageState
    itemName: title
    onRemoveClicked: pageState.removeItem(itemId, 3)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            Label {
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: rowView.title
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: rowView.w / 80
                font.family: AppShell.fontFor(text)
            }
            CartPill { objectName: "lecturePill"; text: rowView.pill }
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "lectureSecondLine"
            width: parent.width
            text: rowView.secondLine
            elide: Text.ElideRight
            font.pixelSize: rowView.w / 100
            font.family: AppShell.fontFor(text)
            color: Theme.muted
        }
    }
}
