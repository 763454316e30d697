import QtQuick
import QtQuick.Controls
import Pexa

// One entry tile of a drawer: the icon in a light circle, the title under it.
Tappable {
    id: tile
    property string iconAsset: ""
    property string title: "" // a translation key
    readonly property real w: AppShell.width
    width: w / 12.8
    height: w / 12.8
    text: Translation.t(title)
    Accessible.name: text
    padding: 0
    background: Rectangle {
        radius: 8
        color: tile.hovered || tile.activeFocus ? Theme.divider : "transparent"
    }
    contentItem: Column {
        spacing: tile.w / 256
        topPadding: tile.w / 256
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: tile.width * 0.5
            height: width
            radius: width / 2
            color: Theme.updateBackground
            AppIcon {
                anchors.centerIn: parent
                width: parent.width * 0.55
                height: width
                asset: tile.iconAsset
                vector: true
            }
        }
        Label {
            width: tile.width - 4
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: tile.text
            elide: Text.ElideNone
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            font.pixelSize: tile.w / 110
            color: Theme.textDark
        }
    }
}
