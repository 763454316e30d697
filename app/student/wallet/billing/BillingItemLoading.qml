import QtQuick
import Pexa

// One order row while loading: two bars on one side, two short bars on the other.
Item {
    id: row
    readonly property real w: AppShell.width
    width: parent ? parent.width : w
    height: 76
    Column {
        anchors.left: parent.left
        anchors.leftMargin: row.w / 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        AppLoading { width: row.w * 0.28; height: 14 }
        AppLoading { width: row.w * 0.14; height: 12 }
    }
    Column {
        anchors.right: parent.right
        anchors.rightMargin: row.w / 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        AppLoading { width: row.w * 0.08; height: 14 }
        AppLoading { width: row.w * 0.08; height: 12 }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.menuBorder
    }
}
