import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Wallet

// One row of a billing tab: an order (All) or an invoice (Debts, Upcoming).
Item {
    id: item
    objectName: isDebt ? "invoiceRow_" + (row.id ?? "") : "orderRow_" + (row.id ?? "")
    property var row: ({})
    // The row's rule roles (BillingController::rowRoleNames).
    property bool menuShown: false
    property bool invoiceTicked: false
    property int secondKind: BillingController.NoSecondLine
    property bool isDebt: false
    property BillingController controller: null
    readonly property real w: AppShell.width
    readonly property real textSize: Math.max(13, w / 95)
    readonly property bool english: AppShell.language === "en"
    readonly property bool isSubscription: row.is_subscription === undefined || row.is_subscription === null
                                           || row.is_subscription !== 0
    readonly property string deliveryKey: (item.controller?.deliveryText(row.delivery_status) ?? "")

    implicitHeight: content.implicitHeight + 24
    height: implicitHeight

    // The row's tap (an order opens its details), under its own buttons.
    Tappable {
        objectName: "billingRowTap"
        anchors.fill: parent
        visible: !item.isDebt
        text: item.controller ? item.controller.invoiceTitle(String(item.row.payment_id ?? ""), AppShell.language) : ""
        onClicked: item.controller?.openOrder(item.row)
    }

    ColumnLayout {
        id: content
        x: item.w / 40
        y: 12
        width: item.width - 2 * x
        spacing: 8

        // First line.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            CheckBox {
                id: invoiceTick
                Accessible.onPressAction: Press.click(invoiceTick)
                Keys.onPressed: (event) => Press.key(invoiceTick, event)
                objectName: "invoiceTick"
                visible: item.isDebt
                Accessible.name: (item.controller?.invoiceTitle(String(item.row.payment_id ?? ""), AppShell.language) ?? "")
                checked: item.invoiceTicked
                onToggled: {
                    item.controller?.setInvoiceTicked(item.row, checked)
                    // The row's role says whether it took: a refused tick shows unticked again.
                    checked = Qt.binding(() => item.invoiceTicked)
                }
            }
            Tappable {
                objectName: "orderMenu"
                visible: !item.isDebt && item.menuShown
                implicitWidth: 30
                implicitHeight: 30
                text: Translation.t("Withdraw")
                Accessible.name: text
                onClicked: AppOverlay.openDialog("WindowsDialog", {
                    childSource: "qrc:/qt/qml/Pexa/Student/Subscriptions/SubscriptionBottomSheet",
                    childProperties: { itemId: item.row.id ?? 0, itemName: item.row.name ?? "", fromBilling: true } })
                background: Rectangle {
                    radius: 6
                    color: Theme.background
                    border.color: Theme.cardBorder
                }
                contentItem: AppIcon {
                    asset: "assets/images/ellipsis.svg"
                    vector: true
                    inset: 7
                }
            }
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: item.isDebt ? (item.controller?.invoiceTitle(String(item.row.payment_id ?? ""), AppShell.language) ?? "")
                                  : (item.row.name ?? "")
                font.pixelSize: item.textSize
                font.weight: Font.Bold
                color: Theme.textDark
                elide: Text.ElideRight
            }
            Label {
                objectName: "rowEnd"
                text: item.isDebt || item.isSubscription ? (item.controller?.amountText(item.row.total) ?? "")
                                                         : (item.controller?.dateText(item.row.date) ?? "")
                font.pixelSize: item.textSize
                font.weight: Font.Bold
                color: item.isDebt && !item.hasMessage ? Theme.failure
                       : item.isDebt ? Theme.billingDarkGrey : Theme.textDark
            }
        }

        // Second line.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Label {
                objectName: "rowSecond"
                Layout.fillWidth: true
                text: {
                    if (item.isDebt)
                        return item.row.name ?? ""
                    switch (item.secondKind) {
                    case BillingController.TeacherName: return item.row.teacher_full_name ?? ""
                    case BillingController.InvoicesLeft: return item.row.invoices_left + " " + Translation.t("Invoice(s) left")
                    case BillingController.AllPaid: return Translation.t("Paid")
                    default: return ""
                    }
                }
                font.pixelSize: item.textSize * 0.9
                color: Theme.hint
                elide: Text.ElideRight
            }
            Label {
                objectName: "rowSecondEnd"
                text: {
                    if (item.isDebt)
                        return item.hasMessage ? item.row.days_left_message
                                               : Translation.t("On") + " " + (item.controller?.dateText(item.row.due_date) ?? "")
                    if (!item.isSubscription)
                        return (item.controller?.amountText(item.row.total) ?? "")
                    return item.row.state ?? ""
                }
                font.pixelSize: item.textSize * 0.9
                color: {
                    if (item.isDebt)
                        return item.hasMessage ? Theme.failure : Theme.billingLightGrey
                    if (!item.isSubscription)
                        return Theme.textDark
                    switch (item.row.color) {
                    case "green": return Theme.statusGreen
                    case "dark_red": return Theme.billingDarkRed
                    case "light_red": return Theme.failure
                    default: return Theme.billingLightGrey
                    }
                }
            }
        }

        // Third line: the delivery of a paid order.
        Item {
            Layout.fillWidth: true
            visible: !item.isDebt && item.deliveryKey !== ""
            implicitHeight: 34
            AppButton {
                objectName: "requestDelivery"
                visible: item.row.delivery_status === 1
                anchors.right: parent.right
                width: Math.max(150, item.w / 8)
                height: 34
                text: Translation.t("Request Delivery")
                backgroundColor: Theme.brand
                child: Component {
                    TruckRow { key: "Request Delivery"; tint: Theme.textOnPrimary }
                }
                onClicked: AppOverlay.openDialog("WindowsDialog", {
                    childSource: "qrc:/qt/qml/Pexa/Student/Checkout/RequestDeliveryBottomSheet.qml",
                    childProperties: { orderId: item.row.id ?? 0 } })
            }
            TruckRow {
                objectName: "deliveryState"
                visible: item.row.delivery_status !== 1
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                key: item.deliveryKey
                tint: item.row.delivery_status === 2 ? Theme.billingAmber
                      : item.row.delivery_status === 3 ? Theme.billingOrange : Theme.statusGreen
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: !item.isDebt
            implicitHeight: 1
            color: Theme.menuBorder
        }
    }

    readonly property bool hasMessage: row.days_left_message !== undefined && row.days_left_message !== null
                                        && row.days_left_message !== ""

    // The truck and its text, both in one colour.
    component TruckRow: Row {
        property string key
        property color tint
        spacing: 6
        AppIcon {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/images/truck.svg"
            vector: true
            tint: parent.tint
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t(parent.key)
            color: parent.tint
            font.pixelSize: 13
        }
    }
}
