import QtQuick
import QtQuick.Controls
import Pexa

// A tappable text with a thin rule under it (a little shorter in English).
Tappable {
    id: link
    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight + 6
    padding: 0
    Accessible.role: Accessible.Link
    Accessible.name: text
    contentItem: Label {
        text: link.text
        font.pixelSize: 16
        color: Theme.brand
        horizontalAlignment: Text.AlignHCenter
        Rectangle {
            anchors.top: parent.bottom
            anchors.topMargin: 2
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.implicitWidth * (AppShell.language === "en" ? 0.9 : 1)
            height: 1
            color: Theme.brand
        }
    }
    background: null
}
