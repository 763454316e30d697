import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// One option tile: radio mark and name; the struck plan total with the
// discount when there is one; the option's total in a pill.
Tappable {
    id: tile
    objectName: "installmentOption"
    readonly property real w: AppShell.width
    property string planTotal
    property bool selected: false
    property var option: ({})
    readonly property string discount: InstallmentRules.discountText(option.discount_percentage)
    readonly property color ink: selected ? Theme.textOnPrimary : Theme.primary

    text: option.name ?? ""
    checkable: false
    checked: selected
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected
    leftPadding: w / 100
    rightPadding: w / 100
    topPadding: w / 160
    bottomPadding: w / 160

    background: Rectangle {
        radius: 10
        color: tile.selected ? Theme.primary : Theme.background
        border.color: Theme.primary
    }
    contentItem: RowLayout {
        spacing: tile.w / 160
        Rectangle {
            objectName: "optionRadio"
            Layout.preferredWidth: tile.w / 80
            Layout.preferredHeight: tile.w / 80
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: tile.selected ? Theme.textOnPrimary : Theme.fieldBorder
            Rectangle {
                visible: tile.selected
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: Theme.textOnPrimary
            }
        }
        Label {
            text: tile.text
            color: tile.ink
            font.pixelSize: tile.w / 91
            font.weight: Font.Bold
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: "optionStruckTotal"
            visible: tile.discount !== ""
            text: "\u200E" + tile.planTotal + " "
            font.strikeout: true
            color: tile.selected ? Theme.textOnPrimary : Theme.struckPrice
            font.pixelSize: tile.w / 100
        }
        Label {
            objectName: "optionDiscount"
            visible: tile.discount !== ""
            text: "\u200E" + tile.discount
            color: tile.ink
            font.pixelSize: tile.w / 100
        }
        Label {
            objectName: "optionPill"
            text: "\u200E" + (tile.option.total_after_discount ?? "") + " " + Translation.t("KD")
            color: tile.ink
            font.pixelSize: tile.w / 100
            font.weight: Font.Bold
            leftPadding: tile.w / 160
            rightPadding: tile.w / 160
            topPadding: tile.w / 400
            bottomPadding: tile.w / 400
            background: Rectangle {
                radius: height / 2
                color: tile.selected ? Theme.translucentWhite : Theme.pillChosenGround
            }
        }
    }
}
