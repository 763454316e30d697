pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Checkout

// The option sheet: one row per option of the current plan; a row closes the
// sheet with its option, anything else closes it without one.
Rectangle {
    id: sheet
    objectName: "installmentsBottomSheet"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property var plan: cart ? cart.installments : ({})
    property int dialogId: 0

    width: w / 2.5
    height: Math.min(h * 0.7, list.implicitHeight + w / 40)
    radius: 20
    color: Theme.background

    Flickable {
        anchors.fill: parent
        anchors.margins: sheet.w / 80
        contentHeight: list.implicitHeight
        clip: true
        Column {
            id: list
            width: parent.width
            spacing: sheet.w / 160
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("installments")
                font.weight: Font.Bold
                font.pixelSize: sheet.w / 80
                color: Theme.text
            }
            Repeater {
                model: sheet.plan.installment_options ?? []
                delegate: InstallmentsRow {
                    required property var modelData
                    width: list.width
                    planTotal: sheet.plan.total ?? ""
                    option: modelData
                    onClicked: AppOverlay.act(sheet.dialogId, "option:" + (modelData.id ?? 0))
                }
            }
            Item { width: 1; height: sheet.w / 80 }
        }
    }
}
