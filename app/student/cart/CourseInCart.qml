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
    required property int itemId
    required property int position
    required property string title
    required property string picture
    required property bool discounted
    required property string oldPrice
    required property string percent
    required property string pill
    required property var options
    required property var addOns
    required property string subscriptions
    required property string installment
    required property string totalText
    required removable
    required property CartPageState pageState
    itemName: title
    onRemoveClicked: pageState.removeCourse(itemId)

    Column {
        width: parent.width
        spacing: rowView.w / 160
        RowLayout {
            width: parent.width
            spacing: rowView.w / 100
            AppImage {
                Layout.preferredWidth: rowView.w / 12
                Layout.preferredHeight: rowView.w / 18
                source: rowView.picture
                radius: 10
            }
            ColumnLayout {
                Layout.fillWidth: true
                Label {
                    horizontalAlignment: Text.AlignLeft
                    objectName: "courseName"
                    Layout.fillWidth: true
                    text: rowView.title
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
                        visible: rowView.discounted
                        text: "\u200E" + rowView.oldPrice
                        font.strikeout: true
                        font.pixelSize: rowView.w / 100
                        color: Theme.struckPrice
                    }
                    Label {
                        visible: rowView.discounted
                        text: "\u200E" + rowView.percent
                        font.pixelSize: rowView.w / 100
                        color: Theme.primary
                    }
                    Item { Layout.fillWidth: true }
                    CartPill { objectName: "coursePill"; text: rowView.pill }
                }
            }
        }
        Column {
            objectName: "attendanceBlock"
            visible: rowView.options.length > 1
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
                model: rowView.options
                delegate: CartAddationBasketAttendance {
                    required property var modelData
                    width: parent ? parent.width : 0
                    option: modelData
                    coursePosition: rowView.position
                    pageState: rowView.pageState
                }
            }
            CartLine {}
        }
        Repeater {
            model: rowView.addOns
            delegate: CheckCartRow {
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                addOn: modelData
                addOnIndex: index
                coursePosition: rowView.position
                pageState: rowView.pageState
            }
        }
        CartLine { visible: rowView.subscriptions !== "" }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "subscriptions"
            visible: rowView.subscriptions !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.subscriptions
            wrapMode: Text.WordWrap
            font.pixelSize: rowView.w / 100
            color: Theme.primary
        }
        Label {
            horizontalAlignment: Text.AlignLeft
            objectName: "installmentDiscount"
            visible: rowView.installment !== ""
            width: parent.width
            text: (AppShell.rightToLeft ? "\u200F" : "") + rowView.installment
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
                text: "\u200E" + rowView.totalText
                font.bold: true
                font.pixelSize: rowView.w / 91
            }
        }
    }
}
