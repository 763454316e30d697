pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Wallet

// "/Billing": the orders, the due invoices and the coming ones in three tabs;
// the invoice tabs pay a selection or everything.
FocusScope {
    id: page
    objectName: "billingPage"
    readonly property real w: AppShell.width
    readonly property BillingController controller: Registry.find("BillingController") as BillingController
    property int selectedTab: 0
    property bool backToHome: false
    readonly property bool loading: controller === null || controller.loading
    readonly property string failure: controller ? controller.loadFailure : ""
    // A failed load with no list ever read: the failure and a retry instead of "nothing purchased".
    readonly property bool failedBare: !loading && controller !== null && controller.failedBare

    focus: true
    // "Pay 12.50 KD": the amount reads left to right inside Arabic text.
    function isolated(label: string): string {
        return label.replace(/([0-9.]+ KD)$/, "\u2066$1\u2069")
    }
    // The arguments of this page, read once: later pages change the router's.
    Component.onCompleted: {
        const args = Router.pageArguments
        page.backToHome = page.controller.opensBackToHome(args)
        page.selectedTab = page.controller.openingTab(args)
    }
    Keys.onEscapePressed: page.controller.backRequested(page.backToHome)
    Keys.onBackPressed: page.controller.backRequested(page.backToHome)

    // After the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: page.controller?.load()
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("Billing")
        backtohome: page.backToHome
    }

    BillingLoading {
        objectName: "billingLoading"
        visible: page.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    NoItemsWidget {
        objectName: "billingFailure"
        visible: page.failedBare
        anchors.centerIn: parent
        width: parent.width * 0.5
        image: "assets/images/wallet.svg"
        title: page.failure
        buttonLabel: Translation.t("Try again")
        onButtonPressed: page.controller?.load()
    }

    ColumnLayout {
        visible: !page.loading && !page.failedBare
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0

        LoadFailureStrip {
            objectName: "billingFailureStrip"
            visible: page.failure !== ""
            Layout.fillWidth: true
            text: page.failure
            onRetry: page.controller?.load()
        }
        TabBar {
            id: tabs
            objectName: "billingTabs"
            Layout.fillWidth: true
            currentIndex: page.selectedTab
            onCurrentIndexChanged: page.selectedTab = currentIndex
            TabButton {
                id: tab1
                objectName: "allTab"
                text: Translation.t("All")
                font.pixelSize: 16
                Accessible.onPressAction: Press.click(tab1)
                Keys.onPressed: (event) => Press.key(tab1, event)
            }
            TabButton {
                id: tab2
                objectName: "debtsTab"
                text: Translation.t("Debts")
                font.pixelSize: 16
                Accessible.onPressAction: Press.click(tab2)
                Keys.onPressed: (event) => Press.key(tab2, event)
            }
            TabButton {
                id: tab3
                objectName: "upcomingTab"
                text: Translation.t("Upcoming")
                font.pixelSize: 16
                Accessible.onPressAction: Press.click(tab3)
                Keys.onPressed: (event) => Press.key(tab3, event)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.menuBorder
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            BillingTab {
                objectName: "allList"
                model: page.controller ? page.controller.billingList : null
                emptyText: Translation.t("Nothing has been purchased yet")
                isDebt: false
            }
            BillingTab {
                objectName: "debtsList"
                model: page.controller ? page.controller.debtsList : null
                emptyText: Translation.t("There are no debts")
                isDebt: true
            }
            BillingTab {
                objectName: "upcomingList"
                model: page.controller ? page.controller.upcomingList : null
                emptyText: Translation.t("There are no upcoming")
                isDebt: true
            }
        }
    }

    // Debts and Upcoming: pay the selection, or all of the tab.
    Column {
        objectName: "payButtons"
        visible: !page.loading && !page.failedBare && page.selectedTab !== 0
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        readonly property bool above: page.controller !== null
                                      && (page.selectedTab === 1 ? page.controller.selectedDebtsTotal.text
                                                                 : page.controller.selectedUpcomingTotal.text) !== "0.00"
        AppButton {
            id: paySelection
            objectName: "paySelection"
            width: Math.max(260, page.w / 4)
            height: 46
            label: page.controller === null ? "" : page.isolated(page.selectedTab === 1
                                                                          ? page.controller.debtsPayLabel
                                                                          : page.controller.upcomingPayLabel)
            Accessible.name: Translation.t("Pay")
            labelSize: 16
            backgroundColor: Theme.background
            borderColor: parent.above ? Theme.text : Theme.muted
            labelColor: parent.above ? Theme.text : Theme.muted
            onClicked: page.controller?.paySelection(page.selectedTab)
        }
        AppButton {
            objectName: "payAll"
            width: paySelection.width
            height: 46
            label: page.selectedTab === 1 ? Translation.t("Pay All Debts") : Translation.t("Pay All")
            labelSize: 16
            labelWeight: Font.Bold
            backgroundColor: Theme.brand
            onClicked: page.controller?.payAll(page.selectedTab)
        }
    }

    // One tab: a list that a pull reloads, its empty text, and room under the last row.
    component BillingTab: ListView {
        id: list
        property string emptyText
        property bool isDebt
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Component {
            BillingItem {
                required property var record
                required property bool showsMenu
                required property bool ticked
                required property int secondLine
                width: list.width
                isDebt: list.isDebt
                row: record ?? ({})
                menuShown: showsMenu
                invoiceTicked: ticked
                secondKind: secondLine
                controller: page.controller
            }
        }
        // Room under the last row (a margin: Qt 6.4 builds no list footer in this file).
        bottomMargin: list.isDebt ? 160 : 40
        onDragEnded: if (contentY < -80) page.controller?.load()
        Label {
            objectName: list.objectName + "Empty"
            anchors.centerIn: parent
            visible: list.count === 0
            text: list.emptyText
            font.pixelSize: 16
            color: Theme.textDark
        }
    }
}
