import QtQuick
import Pexa

// The balance and coins cards' ground: the card picture with its content on top.
Item {
    id: card
    readonly property real w: AppShell.width
    default property alias content: holder.data
    width: parent ? parent.width : w
    height: Math.max(200, holder.childrenRect.height + 48)

    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/Group 1686551535.svg"
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.Stretch
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 24
    }
}
