import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Cart

// One option of the sheet: name; the struck plan total and the discount when
// the discount is above 0; the option's total in a pill.
Tappable {
    id: row
    objectName: "installmentsRow"
    readonly property real w: AppShell.width
    property string planTotal
    property var option: ({})
    text: option.name ?? ""
    leftPadding: w / 100
    rightPadding: w / 100
    topPadding: w / 160
    bottomPadding: w / 160
    background: Rectangle {
        radius: 10
        color: row.down ? Theme.pageGround : Theme.background
        border.color: Theme.cardBorder
    }
    contentItem: RowLayout {
        spacing: row.w / 160
        Label {
            Layout.fillWidth: true
            text: row.text
            color: Theme.text
            font.weight: Font.Bold
            font.pixelSize: row.w / 91
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "rowStruckTotal"
            visible: InstallmentRules.rowDiscountShown(row.option)
            text: "\u200E" + row.planTotal + " KD"
            font.strikeout: true
            color: Theme.struckPrice
            font.pixelSize: row.w / 100
        }
        Label {
            objectName: "rowDiscount"
            visible: InstallmentRules.rowDiscountShown(row.option)
            text: "\u200E(-" + (row.option.discount_percentage ?? "") + "%)"
            color: Theme.primary
            font.pixelSize: row.w / 100
        }
        Label {
            text: "\u200E" + (row.option.total_after_discount ?? "") + " KD"
            color: Theme.primary
            font.pixelSize: row.w / 100
            font.weight: Font.Bold
            leftPadding: row.w / 160
            rightPadding: row.w / 160
            topPadding: row.w / 400
            bottomPadding: row.w / 400
            background: Rectangle { radius: height / 2; color: Theme.pillChosenGround }
        }
    }
}
