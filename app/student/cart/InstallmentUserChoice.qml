import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// The custom first amount: a switch, and while it is on the amount field with
// its range line; red borders while the amount is not accepted.
Rectangle {
    id: box
    objectName: "installmentUserChoice"
    readonly property real w: AppShell.width
    readonly property CartController cart: Registry.find("CartController") as CartController
    readonly property bool on: cart !== null && cart.userChoice
    readonly property bool accepted: cart !== null && cart.isValidateAmount
    property string minimum
    property string maximum

    implicitHeight: column.implicitHeight + w / 50
    radius: 10
    color: Theme.background
    border.color: Theme.cardBorder

    Column {
        id: column
        x: box.w / 100
        y: box.w / 100
        width: parent.width - 2 * x
        spacing: box.w / 160

        RowLayout {
            width: parent.width
            Label {
                Layout.fillWidth: true
                text: Translation.t("customizeTheFirstAmount")
                font.pixelSize: box.w / 91
                font.weight: Font.Bold
                color: Theme.text
            }
            Switch {
                id: toggle
                Accessible.onPressAction: Press.click(toggle)
                Keys.onPressed: (event) => Press.key(toggle, event)
                objectName: "userChoiceSwitch"
                Accessible.name: Translation.t("customizeTheFirstAmount")
                checked: box.on
                onToggled: {
                    checked = Qt.binding(() => box.on)
                    box.cart.switchUserChoice()
                }
            }
        }

        Column {
            visible: box.on
            width: box.w * 0.4
            spacing: box.w / 200
            TextField {
                id: field
                objectName: "firstAmountField"
                width: parent.width
                placeholderText: Translation.t("Amount")
                Accessible.name: Translation.t("Amount")
                text: box.cart ? box.cart.firstInstallmentAmount : ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                font.pixelSize: box.w / 91
                // The suffix sits at the end of the field in the reading direction.
                leftPadding: LayoutMirroring.enabled ? suffix.width + 20 : 12
                rightPadding: LayoutMirroring.enabled ? 12 : suffix.width + 20
                onTextEdited: {
                    const kept = InstallmentRules.filterAmount(box.cart.firstInstallmentAmount, text)
                    box.cart.firstInstallmentAmount = kept
                    if (text !== kept)
                        text = Qt.binding(() => box.cart ? box.cart.firstInstallmentAmount : "")
                    box.cart.onUserFirstChoice()
                }
                onAccepted: box.cart.onUserFirstChoice()
                background: Rectangle {
                    objectName: "firstAmountBorder"
                    radius: 8
                    color: Theme.background
                    border.width: box.accepted ? 1 : 2
                    border.color: !box.accepted ? Theme.failure : (field.activeFocus ? Theme.textDark : Theme.fieldBorder)
                }
                Label {
                    id: suffix
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    text: "KD"
                    color: Theme.hint
                    font.pixelSize: box.w / 100
                }
            }
            Label {
                objectName: "amountRangeLine"
                visible: !box.accepted
                width: parent.width
                wrapMode: Text.WordWrap
                text: InstallmentRules.rangeLine(box.minimum, box.maximum)
                color: Theme.failure
                font.weight: Font.Bold
                font.pixelSize: box.w / 100
            }
        }
    }
}
