import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The sheet of one strip coupon: title, description and the card whose code a tap copies.
Rectangle {
    id: sheet
    objectName: "homeCouponSheet"
    property int dialogId: 0
    property var coupons: []
    property int index: 0
    readonly property var coupon: coupons[index] ?? ({})
    readonly property string title: Translation.name(coupon.title)
    readonly property string description: Translation.name(coupon.description)
    readonly property real w: AppShell.width

    function copy() {
        if (Share.shareText(sheet.coupon.code ?? "") === Share.Copied)
            AppToast.show(Translation.t("Coupon code was copied to the clipboard"))
    }

    width: w / 2
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        Label {
            objectName: "homeCouponTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            text: sheet.title
            font.pixelSize: 20
            font.bold: true
            color: Theme.text
            font.family: AppShell.fontFor(sheet.title)
        }
        Label {
            objectName: "homeCouponDescription"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.RichText
            text: HomeCouponRules.descriptionHtml(sheet.description)
            font.pixelSize: 15
            color: Theme.hint
            font.family: AppShell.fontFor(sheet.description)
            onLinkActivated: link => HomeCouponRules.openLink(link)
        }
        Tappable {
            objectName: "homeCouponCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 420)
            height: width * 0.375
            text: sheet.coupon.code ?? ""
            Accessible.name: Translation.t("Click to Copy") + " " + text
            padding: 0
            onClicked: sheet.copy()
            background: Image {
                source: "qrc:/assets/images/couponbackgroud2.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
            contentItem: Item {
                Label {
                    anchors.left: parent.left
                    anchors.leftMargin: parent.width * 0.07
                    y: parent.height * 0.2
                    text: sheet.coupon.code ?? ""
                    color: Theme.primary
                    font.bold: true
                    font.pixelSize: parent.height / 6
                }
                Label {
                    objectName: "homeCouponValue"
                    anchors.right: parent.right
                    anchors.rightMargin: parent.width * 0.07
                    y: parent.height * 0.2
                    text: (sheet.coupon.amount ?? "") + HomeCouponRules.sheetUnit(sheet.coupon)
                    color: Theme.brand
                    font.bold: true
                    font.pixelSize: parent.height / 6.5
                }
                PressButton {
                    objectName: "homeCouponCopy"
                    flat: true
                    anchors.right: parent.right
                    anchors.rightMargin: parent.width * 0.05
                    y: parent.height * 0.58
                    text: Translation.t("Click to Copy")
                    font.underline: true
                    font.pixelSize: parent.height / 9.5
                    onClicked: sheet.copy()
                }
            }
        }
    }
}
