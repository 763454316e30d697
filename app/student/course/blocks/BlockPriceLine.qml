import QtQuick
import QtQuick.Controls
import Pexa

// A block's price line: "Subscribed"; a pill with the amount, then the struck
// price and the discount or "With Course"; "Free"; or a pill drawn
// transparent that keeps the line's height. Amounts read left to right.
Row {
    id: row
    property var line: ({})
    property real textSize: 14
    readonly property string kind: line.kind ?? "empty"
    readonly property bool subscribed: kind === "subscribed"
    readonly property bool free: kind === "free"
    spacing: textSize / 2
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: pill
        objectName: "pricePill"
        readonly property bool seen: row.kind !== "empty" && row.kind !== "hidden"
        opacity: seen ? 1 : 0
        width: pillText.implicitWidth + row.textSize * 1.4
        height: pillText.implicitHeight + row.textSize / 2.5
        radius: height / 2
        color: Theme.blockPill
        Label {
            id: pillText
            objectName: "pillText"
            anchors.centerIn: parent
            text: row.kind === "subscribed" ? Translation.t("Subscribed")
                : row.kind === "free" ? Translation.t("Free")
                : row.kind === "amount" ? "\u200E" + (row.line.amount ?? "")
                : row.kind === "hidden" ? Translation.t("Not Available") : " "
            color: row.subscribed ? Theme.subscribed : row.free ? Theme.primary : Theme.text
            font.family: row.kind === "amount" ? AppShell.latinFontFamily : AppShell.fontFamily
            font.pixelSize: row.textSize
            font.weight: row.kind === "free" ? Font.Medium : Font.Bold
            font.letterSpacing: AppShell.language === "ar" ? 0 : 0.28
        }
    }
    Label {
        objectName: "oldPriceText"
        anchors.verticalCenter: parent.verticalCenter
        visible: row.kind === "amount" && (row.line.oldPrice ?? "") !== ""
        text: "\u200E" + (row.line.oldPrice ?? "")
        color: Theme.struckPrice
        font.strikeout: true
        font.family: AppShell.latinFontFamily
        font.pixelSize: row.textSize * 0.9
    }
    Label {
        objectName: "discountText"
        anchors.verticalCenter: parent.verticalCenter
        visible: row.kind === "amount" && ((row.line.discount ?? "") !== "" || row.line.withCourse === true)
        text: row.line.withCourse === true ? Translation.t("With Course") : "\u200E" + (row.line.discount ?? "")
        color: Theme.blockDiscount
        font.family: row.line.withCourse === true ? AppShell.fontFamily : AppShell.latinFontFamily
        font.pixelSize: row.textSize * 0.9
        font.weight: Font.DemiBold
    }
}
