pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Subscriptions

// What the student has bought: courses, sub-courses, services and lectures.
Item {
    id: page
    objectName: "subscriptionsPage"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    property SubscriptionsController subscriptions: null
    // Opened after a payment, with the rest of the stack replaced: leaving goes home.
    property bool backToHome: false
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: subscriptions
    readonly property var tabLists: lists ? [lists.courseList, lists.subCourseList, lists.serviceList, lists.lectureList]
                                          : [null, null, null, null]

    function platformBack() {
        if (backToHome)
            Router.offNamed(RouteNames.home)
        else
            Router.back()
    }

    Component.onCompleted: {
        subscriptions = Registry.find("SubscriptionsController") as SubscriptionsController
        const args = Router.arguments
        backToHome = args.backToHome === true || args.value === true
        subscriptions?.load()
    }

    Shortcut {
        sequence: "Alt+Left"
        onActivated: page.platformBack()
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Subscriptions")
        fromHomeTeacher: false
        fromFav: true
        backtohome: page.backToHome
    }

    Rectangle {
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: page.w / 64
        radius: 12
        color: Theme.background

        SubscriptionsLoading {
            objectName: "subscriptionsLoading"
            anchors.fill: parent
            visible: page.subscriptions !== null && page.subscriptions.isLoading
        }

        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
            visible: page.subscriptions === null || !page.subscriptions.isLoading

            TabBar {
                id: tabs
                objectName: "subscriptionTabs"
                width: parent.width
                Repeater {
                    model: ["Courses", "Sub-Courses", "Services", "lectures"]
                    delegate: TabButton {
                        id: tab
                        Accessible.onPressAction: Press.click(tab)
                        Keys.onPressed: (event) => Press.key(tab, event)
                        required property string modelData
                        text: Translation.t(modelData)
                        font.pixelSize: page.w / 71.1
                    }
                }
            }

            StackLayout {
                width: parent.width
                height: parent.height - tabs.height - 12
                currentIndex: tabs.currentIndex
                Repeater {
                    model: 4
                    // The empty state stands beside the list: a list view makes
                    // no header while its model is empty.
                    delegate: Item {
                        id: tabPage
                        required property int index
                        readonly property var entries: page.tabLists[index]
                        ListView {
                            id: list
                            objectName: "subscriptionList" + tabPage.index
                            anchors.fill: parent
                            visible: count > 0
                            clip: true
                            spacing: 12
                            model: tabPage.entries
                            delegate: tabPage.index === 0 ? courseCell : lectureCell
                            Component {
                                id: courseCell
                                CourseResultRow {
                                    id: course
                                    width: list.width
                                    height: 116
                                    rows: tabPage.entries
                                    fromSubscription: true
                                    SubscriptionMore {
                                        rows: tabPage.entries
                                        row: course.index
                                        tab: 0
                                    }
                                }
                            }
                            Component {
                                id: lectureCell
                                LectureResultRow {
                                    id: lecture
                                    width: list.width
                                    height: 116
                                    rows: tabPage.entries
                                    fromSubscription: true
                                    isLecture: tabPage.index === 3
                                    SubscriptionMore {
                                        rows: tabPage.entries
                                        row: lecture.index
                                        tab: tabPage.index
                                    }
                                }
                            }
                        }
                        NoItemsWidget {
                            objectName: "subscriptionEmpty" + tabPage.index
                            anchors.fill: parent
                            visible: list.count === 0
                            image: "assets/images/noSubscription.png"
                            title: Translation.t("No Subscriptions")
                            message: Translation.t("Looks like you have not Subscriptions\n anything yet")
                            buttonLabel: Translation.t("Go To Courses")
                            onButtonPressed: Router.offNamed(RouteNames.seeAll, { title: Translation.t("Courses"), isCourse: true,
                                                                                     isPackages: false })
                        }
                    }
                }
            }
        }
    }
}
