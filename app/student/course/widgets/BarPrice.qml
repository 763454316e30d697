import QtQuick
import QtQuick.Controls
import Pexa

// A bar's price line: the amount, the struck price and the discount, or
// "Free". Amounts read left to right in both languages.
Row {
    id: line
    property var view: ({})
    property real textSize: 14
    property bool plate: true
    spacing: textSize / 2
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    visible: view.priceShown === true

    Label {
        objectName: "freeText"
        visible: line.view.free === true
        text: Translation.t("Free")
        color: Theme.primary
        font.pixelSize: line.textSize
        font.weight: Font.Bold
    }
    Rectangle {
        visible: line.view.free !== true
        width: amount.implicitWidth + line.textSize
        height: amount.implicitHeight + line.textSize / 3
        radius: height / 3
        color: line.plate ? Theme.priceBarPlate : "transparent"
        Label {
            id: amount
            objectName: "amountText"
            anchors.centerIn: parent
            text: "\u200E" + (line.view.amount ?? "")
            color: line.plate ? Theme.textOnPrimary : Theme.textDark
            font.family: AppShell.latinFontFamily
            font.pixelSize: line.textSize
            font.weight: Font.Bold
        }
    }
    Label {
        objectName: "oldPriceText"
        anchors.verticalCenter: parent.verticalCenter
        visible: (line.view.oldPrice ?? "") !== ""
        text: "\u200E" + (line.view.oldPrice ?? "")
        color: Theme.struckPrice
        font.strikeout: true
        font.family: AppShell.latinFontFamily
        font.pixelSize: line.textSize * 0.85
    }
    Label {
        objectName: "discountText"
        anchors.verticalCenter: parent.verticalCenter
        visible: (line.view.discount ?? "") !== ""
        text: "\u200E" + (line.view.discount ?? "")
        color: Theme.priceBarDiscount
        font.family: AppShell.latinFontFamily
        font.pixelSize: line.textSize * 0.85
        font.weight: Font.DemiBold
    }
}
