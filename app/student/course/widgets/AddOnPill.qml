import QtQuick
import QtQuick.Controls
import Pexa

// "+price KD" on a light orange plate, left to right in both languages.
Rectangle {
    id: pill
    readonly property real w: AppShell.width
    property string text: ""
    implicitWidth: label.implicitWidth + w / 64
    implicitHeight: label.implicitHeight + w / 200
    radius: height / 2
    color: Theme.pillChosenGround
    Label {
        id: label
        objectName: "pillText"
        anchors.centerIn: parent
        text: "\u200E" + pill.text
        color: Theme.pillChosen
        font.pixelSize: pill.w / 100
        font.weight: Font.DemiBold
        font.family: AppShell.latinFontFamily
    }
}
