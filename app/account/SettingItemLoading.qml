pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Pexa

// The placeholder of a settings row while a page's data loads; the location
// variant adds two map-sized boxes.
Column {
    id: item
    property string icon: ""
    property bool fromLocation: false
    readonly property real w: AppShell.width
    spacing: 12
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        width: item.width
        height: 60
        radius: 12
        color: Theme.background
        border.color: Theme.cardBorder
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 12
            AppLoading {
                Layout.preferredWidth: item.width / 3
                Layout.preferredHeight: 16
                radius: 6
            }
            Item { Layout.fillWidth: true }
            AppIcon {
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                asset: item.icon
                vector: true
            }
        }
    }

    Row {
        anchors.left: parent.left
        visible: item.fromLocation
        spacing: 16
        Repeater {
            model: item.fromLocation ? 2 : 0
            delegate: Column {
                spacing: 6
                AppLoading { width: item.w / 10; height: 14; radius: 6 }
                AppLoading { width: item.w / 3.63; height: item.w / 10.3; radius: 12 }
            }
        }
    }
}
