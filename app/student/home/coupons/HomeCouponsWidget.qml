pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The coupons strip of the student home: one ticket per coupon of the payload.
// The coupon sheet comes with the coupons' own work.
Item {
    id: strip
    objectName: "homeCoupons"
    property var coupons: []
    readonly property real w: Window.width > 0 ? Window.width : 1280
    width: parent ? parent.width : w
    height: w / 14
    ListView {
        anchors.fill: parent
        anchors.leftMargin: strip.w / 80
        anchors.rightMargin: strip.w / 80
        orientation: ListView.Horizontal
        spacing: strip.w / 100
        model: strip.coupons
        clip: true
        delegate: AbstractButton {
            id: ticket
            required property var modelData
            readonly property string title: modelData.title ? (AppShell.language === "en" ? modelData.title.en || "" : modelData.title.ar || "") : ""
            width: strip.w / 5
            height: strip.height
            text: title + " " + (modelData.code || "")
            Accessible.name: text
            padding: strip.w / 128
            background: Rectangle {
                radius: 12
                color: Theme.updateBackground
                border.color: Theme.brand
            }
            contentItem: Column {
                spacing: 2
                Label {
                    width: ticket.availableWidth
                    text: ticket.title
                    font.pixelSize: strip.w / 100
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Label {
                    text: (ticket.modelData.amount || "") + (ticket.modelData.is_fixed === 1 ? " " + Translation.t("KWD") : "%")
                    color: Theme.primary
                    font.pixelSize: strip.w / 90
                }
                Label {
                    text: ticket.modelData.code || ""
                    color: Theme.brand
                    font.pixelSize: strip.w / 120
                }
            }
        }
    }
}
