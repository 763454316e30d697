pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account
import Pexa.Student.Home
import Pexa.Teacher.Billing
import Pexa.Teacher.Course
import Pexa.Teacher.Home

// The teacher's home: the stories, the latest active classes and courses under
// their headings, the yearly chart; the drawer, the notification history and
// the chat inbox. A back step or a window close asks before leaving.
Rectangle {
    id: page
    objectName: "homePageTeacher"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property HomePageTeacherState pageState: homeState
    readonly property HomeTeacherController home: homeState.home
    // The same controller for its list models, which have no QML type.
    readonly property var lists: homeState.home
    readonly property bool isLoading: home ? home.isLoading : true
    readonly property bool isLoadingStories: home ? home.isLoadingStories : true
    readonly property bool isLoadingChart: home ? home.isLoadingChart : true
    readonly property bool hasClasses: home ? home.hasLatestActiveClasses : false
    readonly property bool hasCourses: home ? home.hasLatestCourses : false
    readonly property int classCount: lists ? lists.latestActiveClasses.count : 0
    readonly property int courseCount: lists ? lists.latestCourses.count : 0
    readonly property real margin: w / 64
    readonly property real cardWidth: Constans.isLargeScreen ? w / 2.05 : w / 1.28
    readonly property real cardHeight: Constans.isLargeScreen ? w / 6.17 : w / 3.8
    property bool started: false
    // The course cards on screen, for the cold-start benchmark's mark.
    readonly property int coursesOnScreen: isLoading ? 0 : courseCount
    onCoursesOnScreenChanged: windows.coursesShown(coursesOnScreen)

    HomePageTeacherState { id: homeState }
    HomeWindowHandler { id: windows }

    Component.onCompleted: {
        windows.start()
        page.forceActiveFocus()
    }
    // The home loads once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            homeState.start()
        }
    }

    // An open drawer closes first.
    function backStep() {
        if (drawer.opened)
            drawer.close()
        else
            windows.askToExit()
    }
    Keys.onBackPressed: (event) => { event.accepted = true; page.backStep() }
    Keys.onEscapePressed: (event) => { event.accepted = drawer.opened; if (drawer.opened) drawer.close() }
    Shortcut {
        sequences: ["Back", "Alt+Left"]
        onActivated: page.backStep()
    }

    MyAppbar {
        id: bar
        objectName: "teacherAppbar"
        width: parent.width
        teacher: true
        onLogoTapped: drawer.open()
    }

    PullRefreshIndicator {
        z: 2
        flickable: feed
        anchors.horizontalCenter: feed.horizontalCenter
        threshold: page.w / 25
    }

    Flickable {
        id: feed
        objectName: "teacherHomeFeed"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (contentY < -page.w / 25) homeState.refresh()

        Column {
            id: column
            width: parent.width
            spacing: page.w / 120
            topPadding: page.w / 120

            // ---- stories ----
            Item {
                objectName: "teacherStories"
                x: page.margin
                width: parent.width - 2 * page.margin
                height: page.isLoadingStories ? page.w / 14.8 + 40 : storiesRow.height
                StoryLoading {
                    objectName: "teacherStoriesLoading"
                    visible: page.isLoadingStories
                    anchors.left: parent.left
                }
                ListView {
                    id: storiesRow
                    objectName: "teacherStoriesRow"
                    visible: !page.isLoadingStories
                    width: parent.width
                    height: count > 0 ? page.w / 14.8 + 12 + 24 : 0
                    orientation: ListView.Horizontal
                    spacing: page.w / 60
                    clip: true
                    model: homeState.storyBubbles
                    delegate: StoryWidget {
                        required property var modelData
                        required property int index
                        story: modelData
                        onClicked: homeState.tapStory(index)
                    }
                }
            }
            MyDivider { compact: true }

            // ---- active classes ----
            TitleWidgetLoader {
                objectName: "classesHeadingLoader"
                visible: page.isLoading
                x: page.margin
                width: parent.width - 2 * page.margin
                title: "New active class"
                isActiveClass: true
            }
            TitleWidget {
                objectName: "classesHeading"
                visible: !page.isLoading && page.hasClasses
                x: page.margin
                width: parent.width - 2 * page.margin
                title: "New active class"
                teacher: true
                isCourseActive: true
                empty: page.classCount === 0
            }
            NoActivities {
                objectName: "classesNoActivities"
                visible: !page.isLoading && !page.hasClasses
            }
            TeacherCardRow {
                objectName: "classesRow"
                // An empty list leaves only the heading's offer.
                visible: page.isLoading || page.classCount > 0
                x: page.margin
                width: parent.width - 2 * page.margin
                loading: page.isLoading
                cardWidth: page.cardWidth
                cardHeight: page.cardHeight
                rows: page.lists ? page.lists.latestActiveClasses : null
                activeClasses: true
            }
            MyDivider { compact: true }

            // ---- courses ----
            TitleWidgetLoader {
                objectName: "coursesHeadingLoader"
                visible: page.isLoading
                x: page.margin
                width: parent.width - 2 * page.margin
                title: "My Courses"
            }
            TitleWidget {
                objectName: "coursesHeading"
                visible: !page.isLoading && page.hasCourses
                x: page.margin
                width: parent.width - 2 * page.margin
                title: "My Courses"
                teacher: true
                isCourse: true
                empty: page.courseCount === 0
            }
            NoActivities {
                objectName: "coursesNoActivities"
                visible: !page.isLoading && !page.hasCourses
            }
            TeacherCardRow {
                objectName: "coursesRow"
                visible: page.isLoading || page.courseCount > 0
                x: page.margin
                width: parent.width - 2 * page.margin
                loading: page.isLoading
                cardWidth: page.cardWidth
                cardHeight: page.cardHeight
                rows: page.lists ? page.lists.latestCourses : null
                activeClasses: false
            }
            MyDivider {
                objectName: "chartDivider"
                compact: true
                visible: !page.isLoading && page.classCount > 0
            }

            // ---- chart ----
            Item {
                objectName: "homeChartLoader"
                visible: page.isLoadingChart
                width: parent.width
                height: chartLoading.height + page.w / 4
                LoaderView {
                    id: chartLoading
                    y: page.w / 8
                    width: parent.width
                    implicitHeight: page.w / 8
                }
            }
            ChartWidget {
                objectName: "homeChart"
                visible: !page.isLoadingChart
                x: page.margin
                width: parent.width - 2 * page.margin
                w: page.w
                windowHeight: page.height
            }
            Item { objectName: "feedEnd"; width: 1; height: page.w / 10 }
        }
    }

    IconButton {
        id: chatButton
        objectName: "teacherChatButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: page.w / 22
        height: width
        text: Translation.t("All Chats")
        asset: "assets/images/chat_teacher_ic.svg"
        vector: true
        // The icon's own strokes are the button's blue.
        tint: Theme.textOnPrimary
        inset: width / 4
        background: Rectangle {
            radius: width / 2
            color: Theme.brand
            border.width: chatButton.visualFocus ? 3 : 0
            border.color: Theme.primary
        }
        onClicked: Router.toNamed(RouteNames.allChats)
    }

    // The drawer is part of the page, not a popup above every page: a page a
    // tile opens covers it and it is still open on the way back, and the
    // overlay's sheets and message bar stay above it.
    Item {
        id: drawer
        objectName: "teacherHomeDrawer"
        property bool opened: false
        function open() { opened = true; panel.forceActiveFocus() }
        function close() { opened = false; page.forceActiveFocus() }
        anchors.fill: parent
        z: 10
        visible: opened || slide.running
        Rectangle {
            objectName: "teacherDrawerShade"
            anchors.fill: parent
            color: Theme.scrim
            opacity: drawer.opened ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            MouseArea {
                anchors.fill: parent
                onClicked: drawer.close()
            }
        }
        // Made after the home's first frame, or at once when it opens before that.
        TeacherDrawerContent {
            id: panel
            wanted: page.started
            now: drawer.opened
            // Its width is known before the panel is made, so its place does not slide on loading.
            width: page.w / 5.12
            height: parent.height
            LayoutMirroring.enabled: AppShell.rightToLeft
            LayoutMirroring.childrenInherit: true
            // From the reading side: the right edge in Arabic, the left in English.
            readonly property real shownX: AppShell.rightToLeft ? drawer.width - width : 0
            readonly property real hiddenX: AppShell.rightToLeft ? drawer.width : -width
            x: drawer.opened ? shownX : hiddenX
            Behavior on x { NumberAnimation { id: slide; duration: 150 } }
            MouseArea {
                // Taps on the panel's own ground do not reach the shade.
                anchors.fill: parent
                z: -1
            }
        }
    }

    component NoActivities: Label {
        width: column.width
        horizontalAlignment: Text.AlignHCenter
        topPadding: page.w / 80
        bottomPadding: page.w / 80
        text: Translation.t("No Activities")
        font.weight: Font.Bold
        font.pixelSize: page.w / 80
        color: Theme.textDarkGrey
    }
}
