import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Wallet

// After a friends coupon was created: what it needs, its card, "Use" (from
// the checkout only) and "Share to friends".
Rectangle {
    id: sheet
    objectName: "shareCouponSheet"
    property int dialogId: 0
    property var coupon: ({})
    property bool hideUse: true
    readonly property real w: AppShell.width

    width: Math.max(380, w / 2.8)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        Image {
            objectName: "shareCouponPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width * 0.6
            height: width / 2
            source: AppShell.language === "en" ? "qrc:/assets/images/frienden.png"
                                                     : "qrc:/assets/images/friendsar.svg"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "shareRequired"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Translation.t("The number of Student(s) required to activate the voucher is") + " "
                  + (sheet.coupon.students_number ?? "") + " " + Translation.t("Student(s)")
            font.pixelSize: 15
            color: Theme.textDark
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Translation.t("This coupon is only valid for courses")
            font.pixelSize: 14
            color: Theme.failure
        }
        CouponWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            isFriendCoupon: true
            copyOnTap: true
            isWide: true
            friendCoupon: sheet.coupon
        }
        AppButton {
            objectName: "useCoupon"
            visible: !sheet.hideUse
            width: parent.width
            height: 44
            label: Translation.t("Use")
            labelSize: 15
            onClicked: CouponActions.use(sheet.dialogId)
        }
        AppButton {
            objectName: "shareCoupon"
            width: parent.width
            height: 44
            label: Translation.t("Share to friends")
            labelSize: 15
            backgroundColor: Theme.background
            borderColor: Theme.brand
            labelColor: Theme.brand
            onClicked: CouponActions.share(sheet.coupon, sheet.dialogId)
        }
    }
}
