pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// One installment of the installments page; grey at even places, white at odd ones.
Rectangle {
    id: item
    objectName: "installmentItem"
    readonly property real w: AppShell.width
    property var installment: ({})
    property int position: 0

    implicitHeight: column.implicitHeight + w / 40
    color: position % 2 === 0 ? Theme.pageGround : Theme.background

    Column {
        id: column
        x: item.w / 80
        y: item.w / 80
        width: parent.width - 2 * x
        spacing: item.w / 200

        RowLayout {
            width: parent.width
            Label {
                objectName: "installmentItemName"
                Layout.fillWidth: true
                text: (item.installment.name ?? "")
                      + (item.installment.down_payment === true ? " " + Translation.t("(Down Payment)") : "")
                color: Theme.primary
                font.weight: Font.Bold
                font.pixelSize: item.w / 91
                elide: Text.ElideRight
            }
            AppIcon {
                Layout.preferredWidth: item.w / 90
                Layout.preferredHeight: item.w / 90
                asset: "assets/images/calander.svg"
                vector: true
            }
            Label {
                objectName: "installmentItemDate"
                text: "\u200E" + InstallmentRules.pageDate(item.installment.date)
                opacity: (item.installment.date ?? "") === "" ? 1 : 0.5
                color: Theme.text
                font.pixelSize: item.w / 100
            }
        }
        Repeater {
            model: item.installment.old_subscriptions ?? []
            delegate: RowLayout {
                id: old
                required property var modelData
                width: column.width
                Label {
                    Layout.fillWidth: true
                    text: old.modelData.name ?? ""
                    color: Theme.failure
                    font.pixelSize: item.w / 100
                    elide: Text.ElideRight
                }
                Label {
                    text: "\u200E" + (old.modelData.total ?? "") + "KD"
                    color: Theme.failure
                    font.pixelSize: item.w / 100
                }
            }
        }
        RowLayout {
            objectName: "installmentItemSubscription"
            visible: InstallmentRules.startsAbove0(item.installment["New Subscription"])
            width: parent.width
            opacity: 0.5
            Label {
                Layout.fillWidth: true
                text: Translation.t("New Subscription")
                font.pixelSize: item.w / 100
                color: Theme.text
            }
            Label {
                text: "\u200E" + (item.installment["New Subscription"] ?? "") + "KD"
                font.pixelSize: item.w / 100
                color: Theme.text
            }
        }
        RowLayout {
            objectName: "installmentItemLectures"
            visible: (item.installment.Lectures ?? "0") !== "0"
            width: parent.width
            Label {
                Layout.fillWidth: true
                text: Translation.t("lectures")
                font.pixelSize: item.w / 100
                color: Theme.struckPrice
            }
            Label {
                text: "\u200E" + (item.installment.Lectures ?? "") + " KD"
                font.pixelSize: item.w / 100
                color: Theme.struckPrice
            }
        }
        Item { width: 1; height: item.w / 200 }
        RowLayout {
            width: parent.width
            Label {
                Layout.fillWidth: true
                text: Translation.t("Total")
                font.weight: Font.Bold
                font.pixelSize: item.w / 91
                color: Theme.text
            }
            Label {
                objectName: "installmentItemTotal"
                text: "\u200E" + (item.installment.total ?? "") + " KD"
                font.weight: Font.Bold
                font.pixelSize: item.w / 91
                color: Theme.text
            }
        }
    }
}
