import QtQuick
import QtQuick.Controls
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
    Label {
        objectName: "oldPrice"
        text: line.oldPrice
        color: Theme.oldPrice
        font.strikeout: true
        font.pixelSize: line.textSize
    }
    Label {
        objectName: "discountPercent"
        text: line.percent
        color: Theme.chipPrice
        font.pixelSize: line.textSize
    }
}
