import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The billing line: status, amount and currency framed in the status colour;
// a tap opens the billing page on debts or upcoming.
Column {
    id: section
    property var homeData: ({})
    property bool homeLoading: true
    readonly property real w: AppShell.width
    readonly property var line: HomeSectionRules.billing(homeLoading, homeData.status || "", homeData.color || "",
                                                         homeData.to_debt || 0, Constans.isLive)
    readonly property color tone: line.colour === "green" ? Theme.statusGreen
                                  : line.colour === "red" ? Theme.statusRed : Theme.statusOrange
    readonly property string amount: String(homeData.amount ?? "").trim()
    objectName: "billingStatus"
    visible: line.shown
    spacing: 0
    HomeDivider { objectName: "billingDivider" }
    Tappable {
        objectName: "billingLine"
        width: section.width
        height: section.line.box ? box.height + section.w / 160 : 0
        enabled: section.line.tab !== 0
        text: billingText.text
        Accessible.name: text
        onClicked: Router.toNamed(RouteNames.billing, { tab: section.line.tab })
        Rectangle {
            id: box
            visible: section.line.box
            x: section.w / 80
            width: parent.width - 2 * x
            height: billingText.implicitHeight + section.w / 80
            radius: 8
            color: Theme.background
            border.width: 1
            border.color: section.tone
            Label {
                id: billingText
                anchors.centerIn: parent
                objectName: "billingText"
                text: HomeSectionRules.billingLineText(Translation.t(section.homeData.status || ""), section.amount,
                                                       Translation.t("KD"))
                color: section.tone
                font.weight: Font.DemiBold
                font.pixelSize: section.w / 90
            }
        }
    }
}
