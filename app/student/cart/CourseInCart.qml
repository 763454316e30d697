pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// A course of the cart: image, name, price line, its attendance options (two
// or more), its add-ons, the earlier-subscription and installment discounts
// and its total. What shows and what is sent comes from cartrows::courseRow.
CartRowCard {
    id: rowView
    objectName: "courseInCart"
    required property var row
    required property CartPageState pageState
    removable: row.removable
    itemName: row.name
    onRemoveClicked: pageState.removeCourse(row.id)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            spacing: rowView.w / 100
            AppImage {
                Layout.preferredWidth: rowView.w / 12
                Layout.preferredHeight: rowView.w / 18
                source: rowView.row.image
                radius: 10
            }
            ColumnLayout {
                Layout.fillWidth: true
                Label {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "courseName"
                    Layout.fillWidth: true
                    text: rowView.row.name
                    elide: Text.ElideRight
                    font.weight: Font.DemiBold
                    font.pixelSize: rowView.w / 80
                    font.family: AppShell.fontFor(text)
                    color: Theme.text
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "oldPrice"
                        visible: rowView.row.discounted
                        text: "\u200E" + rowView.row.oldPrice
                        font.strikeout: true
                        font.pixelSize: rowView.w / 100
                        color: Theme.struckPrice
                    }
                    Label {
                        visible: rowView.row.discounted
                        text: "\u200E" + rowView.row.percent
                        font.pixelSize: rowView.w / 100
                        color: Theme.primary
                    }
                    Item { Layout.fillWidth: true }
                    CartPill { objectName: "coursePill"; text: rowView.row.pill }
                }
            }
        }
        Column {
            objectName: "attendanceBlock"
            visible: rowView.row.options.length > 1
            width: parent.width
            spacing: rowView.w / 200
            CartLine {}
            Label {
                objectName: "attendanceHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Attendance Sessions") + " : "
                font.pixelSize: rowView.w / 91
                font.weight: Font.DemiBold
                color: Theme.textDark
            }
            Repeater {
                model: rowView.row.options
                delegate: CartAddationBasketAttendance {
                    required property var modelData
                    width: parent ? parent.width : 0
                    option: modelData
                    coursePosition: rowView.row.position
                    pageState: rowView.pageState
                }
            }
            CartLine {}
        }
        Repeater {
            model: rowView.row.addOns
            delegate: CheckCartRow {
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                addOn: modelData
                addOnIndex: index
                coursePosition: rowView.row.position
                pageState: rowView.pageState
            }
        }
        CartLine { visible: rowView.row.subscriptions !== "" }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "subscriptions"
            visible: rowView.row.subscriptions !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.row.subscriptions
            wrapMode: Text.WordWrap
            font.pixelSize: rowView.w / 100
            color: Theme.primary
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "installmentDiscount"
            visible: rowView.row.installment !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.row.installment
            wrapMode: Text.WordWrap
            font.pixelSize: rowView.w / 100
            color: Theme.primary
        }
        CartLine {}
        RowLayout {
            width: parent.width
            Label { text: Translation.t("price"); font.bold: true; font.pixelSize: rowView.w / 91 }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "courseTotal"
                text: "\u200E" + rowView.row.total
                font.bold: true
                font.pixelSize: rowView.w / 91
            }
        }
    }
}
