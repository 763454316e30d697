import QtQuick
import QtQuick.Controls
import Pexa

// One tab header of the lecture sections: icon and title side by side; the chosen one blue and underlined.
Tappable {
    id: header
    property string asset
    property int tab: 0
    property int current: 0
    // The placeholder draws a grey underline under the headers not chosen.
    property bool greyUnderline: false
    readonly property bool chosen: tab === current
    readonly property real w: AppShell.width
    implicitHeight: Math.max(40, w / 28)
    Accessible.name: text
    focusPolicy: Qt.TabFocus
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 6
            AppIcon {
                objectName: "tabIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: header.w / 64
                height: width
                asset: header.asset
                vector: true
                tint: header.chosen ? Theme.tabSelected : "transparent"
            }
            Label {
                objectName: "tabTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: header.text
                font.pixelSize: header.w / 71.1
                font.weight: header.chosen ? Font.Bold : Font.Medium
                color: header.chosen ? Theme.tabSelected : Theme.lectureTabText
            }
        }
    }
    background: Item {
        Rectangle {
            objectName: "tabUnderline"
            visible: header.chosen || header.greyUnderline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 2.3
            color: header.chosen ? Theme.tabSelected : Theme.contentLine
        }
    }
}
