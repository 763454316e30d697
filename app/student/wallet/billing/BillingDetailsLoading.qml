pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The order details while loading: 4 invoice bands, the contents header and five groups.
Flickable {
    id: skeleton
    readonly property real w: AppShell.width
    contentHeight: body.height + 40
    clip: true
    interactive: false
    Column {
        id: body
        width: skeleton.width
        spacing: 0
        Repeater {
            model: 4
            BillingDetailsItemLoading {
                required property int index
                band: index
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.menuBorder }
        Row {
            x: skeleton.w / 40
            height: 56
            spacing: 10
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Contents")
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.textDark
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                asset: "assets/images/arrow_below.svg"
                vector: true
            }
        }
        Repeater {
            model: ["Courses", "Sub-Courses", "Services", "lectures", "Active Class"]
            Column {
                id: group
                required property string modelData
                x: skeleton.w / 40
                width: skeleton.width - 2 * x
                spacing: 8
                bottomPadding: 14
                Row {
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: Theme.muted
                    }
                    Label {
                        text: Translation.t(group.modelData)
                        color: Theme.muted
                        font.pixelSize: 14
                    }
                }
                AppLoading { width: skeleton.w * 0.3; height: 14 }
                AppLoading { width: skeleton.w * 0.2; height: 12 }
            }
        }
    }
}
