import QtQuick
import QtQuick.Controls
import Pexa

// A section heading of the teacher home while it loads: the title and, inert,
// what the heading will offer (the round "+" of the active classes, and the
// "+ New …" text at the far end).
Item {
    id: row
    objectName: "titleWidgetLoader"
    readonly property real w: AppShell.width
    property string title: "" // a translation key
    property bool isActiveClass: false
    width: parent ? parent.width : w
    implicitHeight: Math.max(titleEnd.implicitHeight, offer.implicitHeight)

    Row {
        id: titleEnd
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.w / 128
        Label {
            objectName: "loaderTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t(row.title)
            color: Theme.text
            font.weight: Font.DemiBold
            font.pixelSize: row.w / 71.1
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "loaderPlus"
            visible: row.isActiveClass
            anchors.verticalCenter: parent.verticalCenter
            width: plus.width * 1.4
            height: width
            radius: width / 2
            color: Theme.brand
            AppIcon {
                id: plus
                anchors.centerIn: parent
                width: Constans.isLargeScreen ? row.w / 40 : row.w / 20
                height: width
                asset: "assets/images/plus.svg"
                vector: true
            }
        }
    }
    Label {
        id: offer
        objectName: "loaderOffer"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: "+ " + Translation.t(row.isActiveClass ? "New active class" : "New course")
        color: Theme.link
        font.weight: Font.Bold
        font.pixelSize: row.w / 80
    }
}
