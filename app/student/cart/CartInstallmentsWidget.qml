pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// Stands for the checkout subsystem's installment block until it lands: names
// the view and the plan it was given.
Rectangle {
    id: block
    objectName: "cartInstallmentsWidget"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property var installments: ({})
    readonly property var options: installments.installment_options || []
    readonly property var dues: installments.installments || []

    width: parent ? parent.width : w
    height: column.implicitHeight + 24
    radius: 12
    border.color: Theme.cardBorder
    color: Theme.background
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4
        Label { text: "CartInstallmentsWidget"; font.bold: true; color: Theme.muted }
        Label { text: "total: \u200E" + (block.installments.total || "") + " KD" }
        Label { text: "installment_options: " + block.options.length }
        Repeater {
            model: block.dues
            delegate: Label {
                required property var modelData
                text: "\u200E" + (modelData.name || "") + "  " + (modelData.total || "") + " KD"
                color: Theme.hint
            }
        }
    }
}
