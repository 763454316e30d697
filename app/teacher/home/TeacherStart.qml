pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course
import Pexa.Teacher.Home

// The teacher's start page until the teacher home is built: the first active
// classes and courses as cards under their headings, the tiles of the pages
// that are there (current courses, contact, settings with the logout), and the
// round chat button, which opens the inbox.
Rectangle {
    id: start
    objectName: "teacherStart"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property TeacherStartState pageState: startState
    readonly property HomeTeacherController home: startState.home
    // The same controller for its list models, which have no QML type.
    readonly property var lists: startState.home
    readonly property real margin: w / 64
    readonly property real cardWidth: Constans.isLargeScreen ? w / 2.05 : w / 1.28
    readonly property real cardHeight: Constans.isLargeScreen ? w / 6.17 : w / 3.8
    readonly property int courseCount: lists ? lists.allCourses.count : 0
    readonly property int classCount: lists ? lists.allActiveCourses.count : 0
    property bool started: false

    TeacherStartState { id: startState }

    Component.onCompleted: start.forceActiveFocus()
    Connections {
        target: start.Window.window
        enabled: !start.started
        function onFrameSwapped() {
            start.started = true
            startState.start()
        }
    }

    Rectangle {
        id: header
        objectName: "teacherStartHeader"
        width: parent.width
        height: start.w / 22
        color: Theme.background
        Label {
            anchors.centerIn: parent
            text: "PEXA | بيكسا"
            font.weight: Font.Bold
            font.pixelSize: start.w / 45.7
            font.family: AppShell.arabicFontFamily
        }
    }

    Flickable {
        id: feed
        objectName: "teacherStartFeed"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: parent.width
            spacing: start.w / 120
            topPadding: start.w / 120

            LoadFailureStrip {
                objectName: "teacherStartFailure"
                visible: startState.failed
                x: start.margin
                width: parent.width - 2 * start.margin
                text: Translation.t("The service is not answering, try again later")
                onRetry: startState.start()
            }

            // ---- the tiles ----
            Row {
                objectName: "teacherTiles"
                x: start.margin
                width: parent.width - 2 * start.margin
                spacing: start.w / 80
                TeacherTile {
                    objectName: "currentCoursesTile"
                    title: Translation.t("Current Courses")
                    asset: "assets/images/switch.svg"
                    onClicked: Router.toNamed(RouteNames.currentCourses)
                }
                TeacherTile {
                    objectName: "contactUsTile"
                    title: Translation.t("Contact Us")
                    asset: "assets/images/contact_us_drawer.svg"
                    onClicked: Router.toNamed(RouteNames.contactUs, { fromHomeTeacher: true })
                }
                TeacherTile {
                    objectName: "settingsTile"
                    title: Translation.t("Settings")
                    asset: "assets/images/settings_drawer.svg"
                    onClicked: Router.toNamed(RouteNames.setting, { fromHomeTeacher: true })
                }
            }
            MyDivider { compact: true }

            // ---- active classes ----
            TitleWidget {
                objectName: "classesHeading"
                x: start.margin
                width: parent.width - 2 * start.margin
                title: "Active Class"
                teacher: true
                isCourseActive: true
                isLoading: startState.loading
                empty: !startState.loading && start.classCount === 0
            }
            TeacherCardRow {
                objectName: "classesRow"
                x: start.margin
                width: parent.width - 2 * start.margin
                loading: startState.loading
                cardWidth: start.cardWidth
                cardHeight: start.cardHeight
                rows: start.lists ? start.lists.allActiveCourses : null
                activeClasses: true
            }
            MyDivider { compact: true }

            // ---- courses ----
            TitleWidget {
                objectName: "coursesHeading"
                x: start.margin
                width: parent.width - 2 * start.margin
                title: "My Courses"
                teacher: true
                isCourse: true
                isLoading: startState.loading
                empty: !startState.loading && start.courseCount === 0
            }
            TeacherCardRow {
                objectName: "coursesRow"
                x: start.margin
                width: parent.width - 2 * start.margin
                loading: startState.loading
                cardWidth: start.cardWidth
                cardHeight: start.cardHeight
                rows: start.lists ? start.lists.allCourses : null
                activeClasses: false
            }
            Item { width: 1; height: start.w / 10 }
        }
    }

    Tappable {
        id: chatButton
        objectName: "teacherChatButton"
        visible: Constans.token !== ""
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: start.w / 40
        width: start.w / 22
        height: width
        text: Translation.t("All Chats")
        background: Rectangle {
            radius: width / 2
            color: Theme.brand
            border.width: chatButton.visualFocus ? 3 : 0
            border.color: Theme.primary
        }
        AppIcon {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            asset: "assets/images/message.svg"
            vector: true
        }
        onClicked: Router.toNamed(RouteNames.allChats)
    }
}
