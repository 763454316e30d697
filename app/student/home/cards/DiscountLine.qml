import QtQuick
import Pexa

// `buildDiscount`: the struck-through price and "(-n%)", left to right in both languages.
Row {
    id: line
    readonly property real w: AppShell.width
    property string oldPrice: ""
    property string percent: ""
    property real textSize: w / 120
    spacing: w / 400
    LayoutMirroring.enabled: false
    Text {
        objectName: "oldPrice"
        text: line.oldPrice
        color: Theme.oldPrice
        font.family: AppShell.fontFamily
        font.strikeout: true
        font.pixelSize: line.textSize
    }
    Text {
        objectName: "discountPercent"
        text: line.percent
        color: Theme.chipPrice
        font.family: AppShell.fontFamily
        font.pixelSize: line.textSize
    }
}
