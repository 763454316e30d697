import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Wallet

// One invoice of an order: tick box, title (a tap downloads its file), date,
// status and amount. Light grey on the first, third, fifth row.
Rectangle {
    id: row
    objectName: "paymentRow_" + position
    property var payment: ({})
    property int position: 0
    property BillingController controller: null
    readonly property real w: AppShell.width
    readonly property real textSize: Math.max(13, w / 95)
    readonly property bool english: AppShell.language === "en"
    readonly property bool paidOrRefunded: payment.is_paid === 1 || payment.is_refunded === 1
    readonly property bool hasPdf: payment.pdf !== undefined && payment.pdf !== null && payment.pdf !== ""
    readonly property string status: row.controller.paymentStatus(payment)
    readonly property bool struck: payment.due_total !== undefined && payment.due_total !== null

    color: position % 2 === 0 ? Theme.billingBand : Theme.background
    implicitHeight: lines.implicitHeight + 28
    height: implicitHeight

    ColumnLayout {
        id: lines
        x: row.w / 40
        y: 14
        width: row.width - 2 * x
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            CheckBox {
                id: paymentTick
                Accessible.onPressAction: Press.click(paymentTick)
                Keys.onPressed: (event) => Press.key(paymentTick, event)
                objectName: "paymentTick"
                visible: row.controller.paymentTickable(row.payment)
                Accessible.name: titleButton.text
                checked: row.controller !== null && row.controller.selectionRevision >= 0
                         && row.controller.isPaymentTicked(row.payment.payment_id ?? 0)
                onToggled: {
                    if (row.controller === null || !row.controller.setPaymentTicked(row.position, checked))
                        checked = Qt.binding(() => row.controller !== null && row.controller.selectionRevision >= 0
                                                   && row.controller.isPaymentTicked(row.payment.payment_id ?? 0))
                }
            }
            Tappable {
                id: titleButton
                objectName: "paymentTitle"
                text: row.controller.paymentTitle(row.payment, AppShell.language)
                Accessible.name: text
                implicitWidth: contentItem.implicitWidth
                implicitHeight: contentItem.implicitHeight
                onClicked: InvoiceDownload.start(String(row.payment.id ?? ""), row.hasPdf ? row.payment.pdf : "")
                contentItem: Label {
                    LayoutMirroring.enabled: false
                    text: titleButton.text
                    font.pixelSize: row.textSize
                    font.weight: Font.Bold
                    color: row.paidOrRefunded && !(row.english && !row.hasPdf) ? Theme.link : Theme.muted
                }
            }
            Item { Layout.fillWidth: true }
            AppIcon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                asset: "assets/images/calander.svg"
                vector: true
            }
            Label {
                objectName: "paymentDate"
                visible: text !== ""
                text: {
                    const d = row.controller.dateText(row.payment.date)
                    return d === "" ? "" : Translation.t("On") + " " + d
                }
                font.pixelSize: row.textSize * 0.9
                color: Theme.billingLightGrey
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "paymentStatus"
                Layout.fillWidth: true
                text: Translation.t(row.status)
                font.pixelSize: row.textSize * 0.9
                font.weight: Font.Bold
                color: {
                    switch (row.status) {
                    case "Refunded To Balance":
                    case "Refund": return Theme.billingDarkRed
                    case "Canceled": return Theme.failure
                    case "Paid": return Theme.statusGreen
                    case "Due": return Theme.statusRed
                    default: return Theme.billingLightGrey
                    }
                }
            }
            Label {
                objectName: "paymentAmount"
                text: row.controller.amountText(row.payment.total)
                font.pixelSize: row.textSize
                font.weight: Font.Bold
                font.strikeout: row.struck
                color: row.payment.is_paid === 1 ? Theme.statusGreen
                       : row.payment.is_due === 1 ? Theme.statusRed : Theme.billingLightGrey
            }
        }
    }
}
