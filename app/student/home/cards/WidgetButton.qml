import QtQuick
import Pexa

// The small frosted square of the course and package cards: an icon button
// (`asset`, named by `text`), or whatever is put inside it (the heart).
Rectangle {
    id: frame
    readonly property real w: AppShell.width
    property string asset: ""
    property string text: ""
    property bool fromHome: false
    readonly property real side: fromHome ? w / 53.3 : w / 45.7
    default property alias child: slot.data
    signal clicked()

    width: fromHome ? w / 29 : w / 24.6
    height: width
    radius: 10
    color: Theme.frosted

    IconButton {
        objectName: frame.objectName + "Icon"
        visible: frame.asset !== ""
        anchors.centerIn: parent
        width: frame.side
        height: frame.side
        text: frame.text
        asset: frame.asset
        vector: true
        fit: Image.PreserveAspectFit
        onClicked: frame.clicked()
    }
    Item {
        id: slot
        visible: frame.asset === ""
        anchors.centerIn: parent
        width: frame.side
        height: frame.side
    }
}
