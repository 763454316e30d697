import QtQuick
import QtQuick.Controls
import Pexa

// A price pill: orange while the item is in the cart or chosen, grey while it
// is only offered. Amounts read left to right in both languages.
Rectangle {
    id: pill
    readonly property real w: AppShell.width
    property string text: ""
    property bool chosen: true
    implicitWidth: label.implicitWidth + w / 64
    implicitHeight: label.implicitHeight + w / 200
    radius: height / 2
    color: chosen ? Theme.pillChosenGround : Theme.pillOfferedGround
    Label {
        id: label
        objectName: "pillText"
        anchors.centerIn: parent
        // The mark makes the line left to right whatever the language.
        text: "\u200E" + pill.text
        color: pill.chosen ? Theme.pillChosen : Theme.pillOffered
        font.pixelSize: pill.w / 100
        font.weight: Font.DemiBold
        font.family: AppShell.latinFontFamily
    }
}
