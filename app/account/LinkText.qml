import QtQuick
import QtQuick.Controls
import Pexa

// A tappable text with a thin rule under it (a little shorter in English).
AbstractButton {
    id: link
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 6
    padding: 0
    Accessible.role: Accessible.Link
    Accessible.name: text
    contentItem: Item {
        Label {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            text: link.text
            font.pixelSize: 16
            color: Theme.brand
        }
        Rectangle {
            anchors.top: label.bottom
            anchors.topMargin: 2
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.width * (AppShell.language === "en" ? 0.9 : 1)
            height: 1
            color: Theme.brand
        }
    }
    background: null
}
