pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account
import Pexa.Student.Home

// The student's start page: the home feed, the side drawer, the support and
// notes store buttons, and the main window's close and maximise handling.
Rectangle {
    id: page
    objectName: "homePage"
    color: Theme.updateBackground
    focus: true
    readonly property real w: width > 0 ? width : 1280
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The same controller for its row models (RecordListModel has no QML type of its own).
    readonly property var rows: Registry.find("HomeController")
    readonly property MyDrawerController account: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var homeData: home ? home.homeData : ({})
    readonly property bool isLoading: home ? home.isLoading : false
    readonly property bool sectionsLoading: home ? home.isSectionsLoading : false
    readonly property bool after411: Constans.after411Res
    readonly property bool levelHasSubjects: {
        void (home && home.sections)
        void (home && home.firstLevelIndex)
        void (home && home.secondLevelIndex)
        return HomeSectionRules.chosenLevelHasSubjects()
    }
    readonly property bool packagesDivider: {
        void (home && home.sections)
        void (home && home.firstLevelIndex)
        void (home && home.secondLevelIndex)
        return HomeSectionRules.chosenLevelPackagesDivider()
    }
    readonly property var feed: HomeSectionRules.layout(isLoading, sectionsLoading, count(homeData.coupons),
                                                        rows ? rows.homeCourses.count : 0,
                                                        rows ? rows.homeTeachers.count : 0,
                                                        rows ? rows.homePackages.count : 0, levelHasSubjects)
    property bool started: false

    function count(list) { return list ? list.length : 0 }
    function openDrawer() { drawer.open() }

    HomeWindowHandler { id: windows }
    HomePageActions { id: loads; objectName: "homeLoads" }

    Component.onCompleted: {
        windows.start()
        if (page.home) {
            page.home.scrollController = feedView
            page.home.listeningToScrollOffset()
        }
        page.forceActiveFocus()
    }
    // The loads start once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            loads.start()
        }
    }

    Keys.onBackPressed: (event) => { event.accepted = true; windows.askToExit() }
    Shortcut {
        sequences: ["Back", "Alt+Left"]
        onActivated: windows.askToExit()
    }

    MyAppbar {
        id: bar
        objectName: "homeAppbar"
        width: parent.width
        height: page.w / 25
        hideCart: page.after411
        onLogoTapped: page.openDrawer()
    }

    Drawer {
        id: drawer
        objectName: "homeDrawer"
        width: page.w / 5.12
        height: page.height
        edge: AppShell.rightToLeft ? Qt.RightEdge : Qt.LeftEdge
        font.family: AppShell.fontFamily
        padding: 0
        // Made after the home's first frame, or at once when it opens before that.
        contentItem: HomeDrawerContent {
            wanted: page.started
            now: drawer.visible
            onNavigated: drawer.close()
        }
    }

    Rectangle {
        objectName: "noData"
        visible: page.after411
        anchors.top: bar.bottom
        width: parent.width
        height: Screen.height
        color: Theme.background
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            y: page.height / 3
            text: Translation.t("No Data")
            font.pixelSize: page.w / 50
        }
    }

    // Shown from a pull until the reload it started is done.
    property bool pullRefreshing: false
    onIsLoadingChanged: if (!isLoading) pullRefreshing = false
    PullRefreshIndicator {
        z: 2
        flickable: feedView
        anchors.horizontalCenter: feedView.horizontalCenter
        threshold: page.w / 25
        refreshing: page.pullRefreshing && page.isLoading
    }

    Flickable {
        id: feedView
        objectName: "homeFeed"
        visible: !page.after411
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: feedColumn.height
        clip: true
        onDragEnded: {
            if (contentY < -page.w / 25) {
                page.pullRefreshing = true
                loads.refresh()
            }
        }

        Column {
            id: feedColumn
            width: parent.width
            spacing: page.w / 160
            topPadding: page.w / 160

            StoriesStrip { objectName: "storiesSlot"; width: parent.width }
            BillingStatusWidget {
                width: parent.width
                homeData: page.homeData
                homeLoading: page.isLoading
            }
            MySubscriptionsSection {
                width: parent.width
                subscriptions: page.rows ? page.rows.homeSubscriptions : null
                homeLoading: page.isLoading
            }
            // Advertisements and the search box.
            Column {
                id: adsColumn
                objectName: "adsAndSecondLevel"
                width: parent.width
                spacing: 0
                HomeAdsLoading {
                    objectName: "adsLoading"
                    visible: page.isLoading
                    width: parent.width
                }
                AdSwiper {
                    id: ads
                    visible: !page.isLoading && page.count(page.homeData.slides) > 0
                    width: parent.width
                    slides: visible ? page.homeData.slides : []
                    inView: feedView.contentY < adsColumn.y + ads.y + ads.height
                            && feedView.contentY + feedView.height > adsColumn.y + ads.y
                }
                HomeDivider {
                    objectName: "adsDivider"
                    visible: !page.isLoading && page.count(page.homeData.slides) === 0
                }
                HomeSearchWidget {
                    x: page.w / 80
                    width: parent.width - 2 * x
                }
            }
            LevelThreeWidget {
                x: page.w / 80
                width: parent.width - 2 * x
                filterType: 0
            }
            PackagesSection {
                width: parent.width
                packages: page.rows ? page.rows.homePackages : null
                homeLoading: page.isLoading
                sectionsLoading: page.sectionsLoading
                divider: page.packagesDivider
            }

            // Coupons
            HomeCouponsLoading { visible: page.feed.couponsLoading }
            HomeDivider { objectName: "dividerAboveCoupons"; visible: page.feed.dividerAboveCoupons }
            HomeCouponsWidget { visible: page.feed.coupons; coupons: page.homeData.coupons || [] }
            HomeDivider { objectName: "dividerBelowCoupons"; visible: page.feed.dividerBelowCoupons }

            // Courses
            CourseLoading {
                visible: page.feed.coursesLoading
                width: parent.width - page.w / 40
                anchors.horizontalCenter: parent.horizontalCenter
            }
            HomeDivider { objectName: "dividerAboveCourses"; visible: page.feed.dividerAboveCourses }
            Rectangle {
                objectName: "coursesBlock"
                visible: page.feed.courses
                width: parent.width - page.w / 40
                anchors.horizontalCenter: parent.horizontalCenter
                height: coursesColumn.height + page.w / 80
                radius: 16
                color: Theme.background
                Column {
                    id: coursesColumn
                    x: page.w / 80
                    y: page.w / 160
                    width: parent.width - 2 * x
                    spacing: page.w / 160
                    TitleWidget {
                        width: parent.width
                        title: "Courses"
                        isCourse: true
                        fromHome: true
                        onSeeAllClosed: feedView.contentYChanged()
                    }
                    ListView {
                        objectName: "courseRow"
                        width: parent.width
                        height: contentItem.childrenRect.height > 0 ? contentItem.childrenRect.height : page.w / 5
                        orientation: ListView.Horizontal
                        spacing: page.w / 100
                        clip: true
                        model: page.rows ? page.rows.homeCourses : null
                        onCountChanged: windows.coursesShown(count)
                        delegate: CourseRow {
                            rows: page.rows ? page.rows.homeCourses : null
                            fromHome: true
                        }
                    }
                }
            }

            // Teachers
            TeachersLoading {
                visible: page.feed.teachersLoading
                width: parent.width - page.w / 40
                anchors.horizontalCenter: parent.horizontalCenter
            }
            HomeDivider { objectName: "dividerAboveTeachers"; visible: page.feed.dividerAboveTeachers }
            Rectangle {
                objectName: "teachersBlock"
                visible: page.feed.teachers
                width: parent.width - page.w / 40
                anchors.horizontalCenter: parent.horizontalCenter
                height: teachersColumn.height + page.w / 80
                radius: 16
                color: Theme.background
                Column {
                    id: teachersColumn
                    x: page.w / 80
                    y: page.w / 160
                    width: parent.width - 2 * x
                    spacing: page.w / 160
                    TitleWidget {
                        width: parent.width
                        title: "Teachers' Guide"
                        isCourse: false
                        fromHome: true
                    }
                    ListView {
                        objectName: "teacherRow"
                        width: parent.width
                        // The boxes' own height (photo, name, level, follow button).
                        height: contentItem.childrenRect.height
                        orientation: ListView.Horizontal
                        spacing: page.w / 100
                        clip: true
                        model: page.rows ? page.rows.homeTeachers : null
                        delegate: TeacherRow {
                            rows: page.rows ? page.rows.homeTeachers : null
                            count: page.rows ? page.rows.homeTeachers.count : 0
                            fromHome: true
                        }
                    }
                }
            }
            // Room for the last cards to scroll clear of the floating buttons.
            Item { objectName: "feedEnd"; width: parent.width; height: page.w / 10 }
        }
    }

    RoundButton {
        id: supportButton
        Accessible.onPressAction: Press.click(supportButton)
        Keys.onPressed: (event) => Press.key(supportButton, event)
        objectName: "supportButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 64
        width: page.w / 28
        height: width
        text: Translation.t("Support")
        display: AbstractButton.IconOnly
        Accessible.name: text
        icon.source: "qrc:/assets/images/support.svg"
        icon.color: Theme.textOnPrimary
        icon.width: width / 2
        icon.height: height / 2
        background: Rectangle { radius: width / 2; color: Theme.brand }
        onClicked: if (page.account) page.account.support()
    }

    // In the header, after the logo on the reading side; the desktop header is
    // lower than the pill's w/18, so it takes the header's height.
    NotesStoreButton {
        z: 3
        anchors.left: bar.left
        anchors.leftMargin: page.w / 28
        anchors.verticalCenter: bar.verticalCenter
        height: Math.min(page.w / 18, bar.height * 0.8)
    }
}
