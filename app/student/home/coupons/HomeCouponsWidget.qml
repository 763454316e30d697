pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The orange strip of the coupons offered to everybody; an entry opens its
// sheet, and a signed-in student finds "My Coupons" after the last one.
Rectangle {
    id: strip
    objectName: "homeCoupons"
    property var coupons: []
    readonly property real w: AppShell.width
    width: w
    height: w / 25.6
    radius: height / 4
    color: Theme.primary

    function titleOf(coupon) {
        return Translation.name(coupon.title)
    }
    function openSheet(index) {
        AppOverlay.openDialog("WindowsDialog", {
            childSource: "qrc:/qt/qml/Pexa/Student/Home/coupons/HomeCouponSheet",
            childProperties: { coupons: strip.coupons, index: index }
        })
    }

    ListView {
        objectName: "homeCouponsList"
        anchors.fill: parent
        anchors.leftMargin: strip.w / 80
        anchors.rightMargin: strip.w / 80
        orientation: ListView.Horizontal
        clip: true
        model: strip.coupons
        delegate: Row {
            id: entry
            required property var modelData
            required property int index
            readonly property string title: strip.titleOf(modelData)
            readonly property bool last: index === strip.coupons.length - 1
            height: strip.height
            spacing: strip.w / 160
            Tappable {
                objectName: "homeCouponEntry"
                height: strip.height
                width: implicitContentWidth
                text: HomeCouponRules.stripText(entry.modelData, entry.title)
                Accessible.name: text
                padding: 0
                onClicked: strip.openSheet(entry.index)
                contentItem: Row {
                    spacing: strip.w / 200
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: strip.height * 0.6
                        height: width
                        source: "qrc:/assets/images/discount.svg"
                        sourceSize.width: width
                        sourceSize.height: height
                    }
                    Label {
                        objectName: "homeCouponText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: HomeCouponRules.stripText(entry.modelData, entry.title)
                        color: Theme.textOnPrimary
                        font.weight: Font.DemiBold
                        font.pixelSize: strip.height * 0.42
                        font.family: AppShell.fontFor(entry.title)
                    }
                    DashLineView {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Tappable {
                objectName: "myCouponsLink"
                visible: entry.last && Constans.token !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: "My Coupons"
                Accessible.name: text
                padding: 0
                onClicked: Router.toNamed(RouteNames.coupon)
                contentItem: Label {
                    text: "My Coupons"
                    color: Theme.textOnPrimary
                    font.underline: true
                    font.weight: Font.DemiBold
                    font.pixelSize: strip.height * 0.42
                }
            }
        }
    }
}
