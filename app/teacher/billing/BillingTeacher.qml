pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Teacher.Billing

// "/BillingTeacher": the statements of the active classes, the courses and the
// paid pay links in three tabs, the filter and the spreadsheet export.
FocusScope {
    id: page
    objectName: "billingTeacherPage"
    readonly property real w: AppShell.width
    readonly property BillingTeacherState pageState: billing
    readonly property BillingTeacherController controller: billing.controller
    // The same controller untyped, for its lists' row models (no QML type of their own).
    readonly property var lists: billing.controller
    readonly property bool isLoading: !controller || controller.isLoading
    readonly property bool isLoadingMore: controller ? controller.isLoadingMore : false
    property var openingTab: undefined
    property bool started: false
    focus: true

    BillingTeacherState { id: billing }

    // The arguments of this page, read once: later pages change the router's.
    Component.onCompleted: {
        const args = Router.pageArguments
        page.openingTab = args["value"]
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            billing.start(page.openingTab)
        }
    }
    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    CusAppbar {
        id: bar
        objectName: "billingTeacherBar"
        title: Translation.t("Billing")
        fromHomeTeacher: true
    }

    LoaderView {
        objectName: "billingTeacherLoading"
        visible: page.isLoading
        anchors.top: bar.bottom
        width: parent.width
    }

    // Hidden while a first page loads; back on the tab last shown.
    ColumnLayout {
        id: content
        objectName: "billingTeacherContent"
        visible: !page.isLoading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: page.w / 64
            Layout.rightMargin: page.w / 64
            spacing: page.w / 100
            TabBar {
                id: tabs
                objectName: "billingTeacherTabs"
                Layout.fillWidth: true
                currentIndex: billing.selectedTab
                onCurrentIndexChanged: billing.selectedTab = currentIndex
                BillingTab { objectName: "activeClassTab"; text: Translation.t("Active Class") }
                BillingTab { objectName: "coursesTab"; text: Translation.t("Courses") }
                BillingTab { objectName: "payLinkTab"; text: Translation.t("Pay Link") }
            }
            IconButton {
                objectName: "billingFilterButton"
                // At the row's end: right in English, left otherwise (the page's mirroring does it).
                Layout.preferredWidth: page.w / 40
                Layout.preferredHeight: page.w / 40
                text: Translation.t("Filter")
                asset: "assets/images/filter.svg"
                vector: true
                onClicked: Router.toNamed(RouteNames.billingFilter)
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: billing.selectedTab
            BillingRowsView {
                objectName: "activeClassList"
                source: page.controller.billingActiveClass
                loadingMore: page.isLoadingMore
                refreshable: true
                onEndReached: billing.endReached(0)
                onRefreshRequested: billing.startRefresh()
                delegate: BillingCard {
                    required property var name
                    required property var paid
                    required property var total
                    required property string dateText
                    width: ListView.view.width
                    title: Translation.t("Active Class")
                    trailing: dateText
                    subtitle: name ?? ""
                    amountText: " " + (paid ?? "") + "/" + (total ?? "") + " KD"
                }
            }
            BillingRowsView {
                objectName: "coursesList"
                source: page.controller.billingCourses
                loadingMore: page.isLoadingMore
                refreshable: true
                onEndReached: billing.endReached(1)
                onRefreshRequested: billing.startRefresh()
                delegate: BillingCard {
                    required property int index
                    required property var name
                    required property var second_category_name
                    required property var paid
                    required property var total
                    width: ListView.view.width
                    tappable: true
                    title: name ?? ""
                    trailing: second_category_name ?? ""
                    subtitle: Translation.t("Value") + " " + (total ?? "") + "KD"
                    amountText: " " + (paid ?? "") + " KD"
                    onClicked: Router.toNamed(RouteNames.billingItem,
                                              { course: page.lists.billingCourses.rows.get(index) })
                }
            }
            BillingRowsView {
                objectName: "payLinkList"
                source: page.controller.billingPayLink
                loadingMore: page.isLoadingMore
                refreshable: true
                onEndReached: billing.endReached(2)
                onRefreshRequested: billing.startRefresh()
                delegate: BillingCard {
                    required property int index
                    required property var amount
                    required property string dateText
                    required property string payer
                    width: ListView.view.width
                    tappable: true
                    title: Translation.t("Pay Link #") + (page.lists.billingPayLink.rows.get(index).id ?? "")
                    trailing: dateText
                    subtitle: payer
                    amountText: " " + (amount ?? "") + " KD"
                    onClicked: Router.toNamed(RouteNames.payLinkItem,
                                              { payLink: page.lists.billingPayLink.rows.get(index) })
                }
            }
        }
    }

    ExportButton {
        objectName: "billingExport"
        visible: !!page.controller && page.controller.billingPayLink.present
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 60
        onPressedAction: page.controller.startExcel()
    }

    component BillingTab: TabButton {
        id: tab
        font.pixelSize: page.w / 90
        Accessible.name: text
        Accessible.onPressAction: Press.click(tab)
        Keys.onPressed: (event) => Press.key(tab, event)
    }
}
