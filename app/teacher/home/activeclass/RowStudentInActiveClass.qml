import QtQuick
import QtQuick.Controls
import Pexa

// One member: the number and name at the start, the phone at the end, a thin divider under them.
Item {
    id: row
    objectName: "memberRow"
    required property string name
    required property string phone
    required property int number
    implicitHeight: Math.max(nameLabel.implicitHeight, phoneLabel.implicitHeight) + 25

    Label {
        id: nameLabel
        objectName: "memberName"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 12
        width: parent.width * 0.6
        horizontalAlignment: Text.AlignLeft
        text: row.number + ") " + row.name
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: Font.Bold
        font.family: AppShell.fontFor(row.name)
        color: Theme.textDark
    }
    Label {
        id: phoneLabel
        objectName: "memberPhone"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 12
        width: Math.min(implicitWidth, parent.width * 0.38)
        horizontalAlignment: Text.AlignRight
        text: row.phone
        wrapMode: Text.Wrap
        maximumLineCount: 2
        font.pixelSize: 15
        font.family: AppShell.latinFontFamily
        color: Theme.text
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.cardBorder
    }
}
