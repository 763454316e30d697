import QtQuick
import QtQuick.Controls
import Pexa

// "/PayLinkItem": one paid pay link.
FocusScope {
    id: page
    objectName: "payLinkItemPage"
    readonly property real w: AppShell.width
    // The row's map: the record's fields and the shown date.
    property var link: ({})
    readonly property string amount: link.amount ?? ""
    focus: true

    // The arguments of this page, read once: later pages change the router's.
    Component.onCompleted: {
        const args = Router.pageArguments
        page.link = args["payLink"] || ({})
        page.forceActiveFocus()
    }
    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    CusAppbar {
        id: bar
        objectName: "payLinkItemBar"
        title: Translation.t("Pay Link #") + (page.link.id ?? "")
        prePage: Translation.t("Billing")
        fromHomeTeacher: true
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: page.w / 60
        x: page.w / 40
        width: parent.width - 2 * x
        spacing: page.w / 120
        Label {
            objectName: "payLinkPayerName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: (page.link.first_name ?? "") + " " + (page.link.last_name ?? "")
            font.bold: true
            font.pixelSize: page.w / 75
            color: Theme.text
        }
        Label {
            objectName: "payLinkPhone"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            // A dial code and number read left to right inside either language.
            text: "\u2066+" + (page.link.phone_code ?? "") + "-" + (page.link.phone ?? "") + "\u2069"
            font.pixelSize: page.w / 95
            color: Theme.muted
        }
        Label {
            objectName: "payLinkDate"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: page.link.dateText ?? ""
            font.pixelSize: page.w / 95
            color: Theme.muted
        }
        Label {
            objectName: "payLinkAmountLabel"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Translation.t("Amount Paid ") + page.amount + "KD"
            font.pixelSize: page.w / 95
            color: Theme.textDark
        }
        Label {
            objectName: "payLinkPaymentIdLabel"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: "Payment ID : " + (page.link.payment_id ?? "")
            font.pixelSize: page.w / 95
            color: Theme.textDark
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
        Label {
            objectName: "payLinkPaidLabel"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: "Paid " + page.amount + " KD"
            font.bold: true
            font.pixelSize: page.w / 80
            color: Theme.subscribed
        }
    }
}
