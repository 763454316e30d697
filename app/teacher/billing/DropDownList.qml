pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// The filter's kind: a drop-down of the translated labels showing the
// controller's choice; a choice is handed on through chosen().
ComboBox {
    id: box
    objectName: "billingKindChoice"
    readonly property real w: AppShell.width
    readonly property BillingTeacherController controller: Registry.find("BillingTeacherController") as BillingTeacherController
    property var choices: []
    property string current: ""
    signal chosen(string label)

    model: choices
    currentIndex: Math.max(0, choices.indexOf(current))
    font.pixelSize: w / 100
    Accessible.name: Translation.t("Filter") + " " + displayText
    onActivated: (index) => box.chosen(box.choices[index])
}
