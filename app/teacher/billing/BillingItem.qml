pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// "/BillingItem": who paid for one billed course, in four tabs by what they
// bought, with the grand totals of the tab shown.
FocusScope {
    id: page
    objectName: "billingItemPage"
    readonly property real w: AppShell.width
    readonly property BillingItemState pageState: billed
    readonly property BillingTeacherController controller: billed.controller
    readonly property bool isLoading: !controller || controller.isLoading
    readonly property bool isLoadingMore: controller ? controller.isLoadingMore : false
    readonly property var shown: billed.listOf(billed.selectedTab)
    readonly property bool lecturesTab: billed.selectedTab === 3
    readonly property var course: billed.course
    property bool started: false
    focus: true

    BillingItemState { id: billed }

    Component.onCompleted: {
        const args = Router.pageArguments
        billed.course = args["course"] || ({})
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            billed.start()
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
        objectName: "billingItemBar"
        title: page.course.name ?? ""
        prePage: Translation.t("Billing")
        fromHomeTeacher: true
    }

    TabBar {
        id: tabs
        objectName: "billingItemTabs"
        anchors.top: bar.bottom
        x: page.w / 64
        width: parent.width - 2 * x
        currentIndex: billed.selectedTab
        onCurrentIndexChanged: billed.selectedTab = currentIndex
        ItemTab { objectName: "courseSubscribersTab"; text: Translation.t("Courses") }
        ItemTab { objectName: "subCourseSubscribersTab"; text: Translation.t("Sup-Course") }
        ItemTab { objectName: "serviceSubscribersTab"; text: Translation.t("Services") }
        ItemTab { objectName: "lectureSubscribersTab"; text: Translation.t("lectures") }
    }

    SwipeView {
        id: swipe
        objectName: "billingItemSwipe"
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        currentIndex: billed.selectedTab
        onCurrentIndexChanged: billed.selectedTab = currentIndex
        Repeater {
            model: 4
            Item {
                id: tab
                required property int index
                LoaderView {
                    visible: page.isLoading
                    width: parent.width
                }
                BillingRowsView {
                    objectName: "subscribersList" + tab.index
                    visible: !page.isLoading
                    anchors.fill: parent
                    source: billed.listOf(tab.index)
                    loadingMore: page.isLoadingMore
                    onEndReached: billed.endReached(tab.index)
                    delegate: BillingItemWithdrawCard {
                        required property string fullName
                        required property string phoneText
                        required property bool isWithdrawn
                        required property var paid
                        required property var total
                        width: ListView.view.width
                        shownName: fullName
                        shownPhone: phoneText
                        withdrawnMark: isWithdrawn ? Translation.t("withdrawn") : ""
                        // The figures read left to right inside either language.
                        amountText: Translation.t("Paid") + "\u2066" + (tab.index === 3 ? (total ?? "")
                                    : (paid ?? "") + "/" + (total ?? "")) + " " + Translation.t("KD") + "\u2069"
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "billingItemSummary"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 60
        visible: !page.isLoading
        width: page.isLoading ? 0 : summary.implicitWidth + page.w / 30
        height: page.isLoading ? 0 : summary.implicitHeight + page.w / 80
        radius: height / 2
        color: Theme.background
        border.color: Theme.cardBorder
        Label {
            id: summary
            objectName: "billingItemSummaryText"
            anchors.centerIn: parent
            text: {
                const s = page.shown
                const grandTotal = s ? s.grandTotal : ""
                const grandPaid = s ? s.grandPaid : ""
                const kd = " " + Translation.t("KD")
                return Translation.t("Paid") + " \u2066" + (page.lecturesTab ? grandTotal : grandPaid + "/" + grandTotal)
                        + kd + "\u2069"
            }
            font.bold: true
            font.pixelSize: page.w / 90
            color: Theme.subscribed
        }
    }

    component ItemTab: TabButton {
        id: itemTab
        font.pixelSize: page.w / 90
        Accessible.name: text
        Accessible.onPressAction: Press.click(itemTab)
        Keys.onPressed: (event) => Press.key(itemTab, event)
    }
}
