import QtQuick
import QtQuick.Controls
import Pexa

// One box of the level bar: picture, name and a down arrow (a cross while open).
Tappable {
    id: box
    property string title: ""
    property string picture: ""
    property string asset: ""
    property bool open: false
    property bool showIcon: true
    property bool arabicFont: false
    readonly property real w: AppShell.width
    text: title
    Accessible.name: title
    implicitWidth: Math.min(w / 4, contentRow.implicitWidth + w / 60)
    padding: 0
    background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.cardBorder }
    // Not the contentItem: the row's id would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: box.w / 200
            MyCachedNetworkImage {
                visible: box.picture !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: box.height * 0.6
                height: width
                source: box.picture
            }
            AppIcon {
                visible: box.asset !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: box.height * 0.6
                height: width
                asset: box.asset
                vector: true
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, box.w / 4 - box.height * 1.6)
                text: box.title
                elide: Text.ElideRight
                font.pixelSize: box.w / 100
                font.family: box.arabicFont ? AppShell.arabicFontFamily : AppShell.latinFontFamily
            }
            AppIcon {
                visible: box.showIcon
                anchors.verticalCenter: parent.verticalCenter
                width: box.height * 0.35
                height: width
                asset: box.open ? "assets/images/close.svg" : "assets/images/arrow_below.svg"
                vector: true
            }
        }
    }
}
