import QtQuick
import Pexa

// The price of a teacher card: orange on a pale orange, read left to right in both languages.
Rectangle {
    id: badge
    readonly property real w: AppShell.width
    property string text: ""
    property real textSize: w / 100
    implicitWidth: label.implicitWidth + w / 80
    implicitHeight: label.implicitHeight + w / 320
    radius: 14
    color: Theme.teacherPriceGround

    // Plain Text in the app's font: the cards that show this are many.
    Text {
        id: label
        objectName: "priceText"
        anchors.centerIn: parent
        // The mark starts a left-to-right line, whatever the page's direction.
        text: "\u200E" + badge.text
        color: Theme.teacherPrice
        font.family: AppShell.fontFamily
        font.pixelSize: badge.textSize
        font.weight: Font.Medium
    }
}
