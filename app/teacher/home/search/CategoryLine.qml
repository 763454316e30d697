import QtQuick
import QtQuick.Controls
import Pexa

// The university icon and a found item's category, in grey on one line.
Item {
    id: line
    objectName: "categoryLine"
    property string text: ""
    readonly property real w: AppShell.width
    implicitHeight: w / 70
    AppIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: line.w / 90
        height: width
        asset: "assets/images/fa-solid_university.svg"
        vector: true
    }
    Label {
        objectName: "categoryText"
        anchors.left: icon.right
        anchors.leftMargin: line.w / 240
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: line.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignLeft
        font.family: AppShell.fontFor(line.text)
        font.pixelSize: line.w / 110
        color: Theme.muted
    }
}
