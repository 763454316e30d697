pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// The cart's installment block: title, the declaration note, the option tiles
// and, under the selected tile, its schedule. The number of options comes from
// the plan the cart page handed over; the rest is read live from the controller.
Column {
    id: block
    objectName: "cartInstallmentsWidget"
    readonly property real w: AppShell.width
    property var installments: ({})
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property var current: cart ? cart.installments : ({})
    readonly property int optionCount: (installments.installment_options ?? []).length
    readonly property var currentOptions: current.installment_options ?? []

    width: parent ? parent.width : w
    spacing: w / 128

    RowLayout {
        width: parent.width
        Label {
            objectName: "installmentsTitle"
            text: Translation.t("installments")
            font.pixelSize: block.w / 70
            font.weight: Font.Bold
            color: Theme.text
        }
        Item { Layout.fillWidth: true }
        Tappable {
            id: note
            objectName: "installmentDeclaration"
            visible: block.optionCount === 1 && InstallmentRules.declarationShown(block.currentOptions)
            text: Translation.t("installment_payment_declaration")
            Accessible.role: Accessible.Link
            contentItem: Label {
                text: note.text
                color: Theme.link
                font.underline: true
                font.pixelSize: block.w / 91
            }
            onClicked: AppOverlay.openDialog("WindowsDialog", {
                childSource: "qrc:/qt/qml/Pexa/Student/Cart/InstallmentDeclaration",
                childProperties: { message: block.cart ? block.cart.installmentsMessage : "" }
            })
        }
    }

    HomeDivider { visible: block.optionCount === 1 }

    Repeater {
        model: block.optionCount >= 2 ? block.optionCount : 0
        delegate: Column {
            id: entry
            required property int index
            readonly property bool selected: block.cart !== null && block.cart.selectedInstallmentIndex === index
            width: block.width
            spacing: block.w / 160
            InstallmentsItemWidget {
                width: parent.width
                planTotal: block.current.total ?? ""
                selected: entry.selected
                option: block.currentOptions[entry.index] ?? ({})
                enabled: block.cart !== null && !block.cart.installmentOptionLoading
                onClicked: block.cart.tapInstallmentOption(entry.index)
            }
            CartInstallmentItemWidget {
                visible: entry.selected
                width: parent.width
                dues: block.current.installments ?? []
                loading: block.cart !== null && block.cart.installmentOptionLoading
                index: entry.index
                optionId: (block.currentOptions[entry.index] ?? {}).id ?? 0
                canChoose: block.current.can_choose_first_installment ?? 0
                minimum: block.current.first_installment_min ?? ""
                maximum: block.current.first_installment_max ?? ""
                lecturesTotal: block.current.total_lectures_price ?? "0"
            }
            Item { visible: entry.selected; width: 1; height: block.w / 128 }
        }
    }
}
