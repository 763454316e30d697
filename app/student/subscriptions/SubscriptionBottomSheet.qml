import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Cart
import Pexa.Student.Subscriptions

// The subscription sheet: a refund quote and, for an open course or
// sub-course, the way to add services.
Rectangle {
    id: sheet
    objectName: "subscriptionSheet"
    readonly property real w: AppShell.width
    property int dialogId: 0
    property int itemId: 0
    property string itemName: ""
    property string type: ""
    property var isLocked: undefined
    property bool isSer: false
    property var courseIdForSubCourse: undefined
    property bool fromBilling: false
    readonly property SubscriptionsController subscriptions: Registry.find("SubscriptionsController") as SubscriptionsController
    readonly property CartController cart: Registry.isRegistered("CartController")
        ? Registry.find("CartController") as CartController : null
    readonly property bool addServices: subscriptions !== null && subscriptions.showsAddServices(type, isLocked === true, isSer, fromBilling)

    width: Math.max(340, w / 3.5)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        Label {
            objectName: "subscriptionSheetTitle"
            width: parent.width
            text: sheet.fromBilling ? Translation.t("Subscription") + " #" + sheet.itemId : sheet.itemName
            color: Theme.brand
            font.pixelSize: 18
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        AppButton {
            objectName: "withdraw"
            width: parent.width
            height: 44
            label: Translation.t("Withdraw")
            labelSize: 15
            backgroundColor: Theme.softButton
            labelColor: Theme.text
            // The billing form quotes the whole order; the subscriptions form one item.
            onClicked: {
                if (sheet.fromBilling)
                    sheet.cart?.refund(sheet.itemId, 1)
                else
                    sheet.subscriptions?.withdraw(sheet.type, sheet.itemId, sheet.isSer)
            }
        }
        AppButton {
            objectName: "addServices"
            visible: sheet.addServices
            width: parent.width
            height: 44
            label: Translation.t("Add Services")
            labelSize: 15
            onClicked: sheet.subscriptions?.addServices(sheet.type, sheet.itemId,
                                                       sheet.courseIdForSubCourse === undefined ? 0 : sheet.courseIdForSubCourse)
        }
    }
}
