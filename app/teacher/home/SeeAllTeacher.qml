pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course
import Pexa.Teacher.Home

// All the teacher's courses, or all his active classes, as cards page by page,
// with a pull back to the first page and the button that adds one.
Rectangle {
    id: page
    objectName: "seeAllTeacherPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property SeeAllTeacherState pageState: seeAll
    // The same state for its list model and live uploads, whose types are another module's.
    readonly property var rows: seeAll
    readonly property HomeTeacherController home: seeAll.home
    readonly property bool loading: home ? home.isLoading : true
    readonly property bool loadingMore: home ? home.isLoadingMore : false
    readonly property bool classes: seeAll.isCourseActive
    readonly property real cardWidth: Constans.isLargeScreen ? w / 1.05 : w / 1.07
    readonly property real cardHeight: Constans.isLargeScreen ? w / 6 : w / 3.83
    readonly property real threshold: w / 25
    property bool started: false

    SeeAllTeacherState { id: seeAll }

    Component.onCompleted: {
        seeAll.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            seeAll.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    GlobalAppbar {
        id: plainBar
        objectName: "plainAppbar"
        visible: page.loading
        z: 2
        title: Translation.t(page.classes ? "Active Class" : "My Courses")
        labels: [Translation.t(page.classes ? "Active Class" : "My Courses")]
    }
    CusAppbar {
        id: listBar
        objectName: "seeAllTeacherAppbar"
        visible: !page.loading
        z: 2
        title: seeAll.title
        fromHomeTeacher: true
        actions: [
            IconButton {
                objectName: "switchAction"
                visible: !page.classes
                width: page.w / 40
                height: width
                text: Translation.t("Current Courses")
                asset: "assets/images/switch.svg"
                vector: true
                onClicked: seeAll.openCurrentCourses()
            }
        ]
    }

    Column {
        objectName: "seeAllLoading"
        visible: page.loading
        anchors.top: plainBar.bottom
        anchors.topMargin: page.w / 80
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: page.w / 80
        Repeater {
            model: 8
            AppLoading {
                width: page.cardWidth
                height: page.cardHeight
                radius: 20
            }
        }
    }

    PullRefreshIndicator {
        z: 3
        flickable: list
        anchors.horizontalCenter: list.horizontalCenter
        threshold: page.threshold
        refreshing: page.loading && page.started
    }

    LoadFailureStrip {
        id: failure
        objectName: "seeAllFailure"
        visible: seeAll.failed && !page.loading
        anchors.top: listBar.bottom
        anchors.topMargin: visible ? page.w / 80 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.cardWidth
        height: visible ? implicitHeight : 0
        text: Translation.t("The service is not answering, try again later")
        onRetry: seeAll.start()
    }

    ListView {
        id: list
        objectName: "seeAllTeacherList"
        visible: !page.loading
        anchors.top: failure.bottom
        // A gap above the list, not a margin inside it: the pull indicator reads a margin as a pull.
        anchors.topMargin: page.w / 80
        anchors.bottom: parent.bottom
        width: parent.width
        // Room under the last card for the spinner and the add button (Qt 6.4 builds no list footer in this file).
        bottomMargin: page.w / 5
        spacing: page.w / 80
        clip: true
        model: page.rows.items
        // The uploads over the courses only, scrolling with them: from its own file, given
        // this page's values when made (Qt 6.4 builds no list header declared in this file).
        header: Qt.createComponent("SeeAllUploads.qml")
        onHeaderItemChanged: {
            const uploads = headerItem as SeeAllUploads
            if (!uploads)
                return
            uploads.width = Qt.binding(() => list.width)
            uploads.cardWidth = Qt.binding(() => page.cardWidth)
            uploads.uploads = Qt.binding(() => page.rows.uploads)
            uploads.count = Qt.binding(() => page.classes ? 0 : seeAll.uploadCount)
            uploads.heightChanged.connect(() => {
                // A list at its top stays at its top, uploads shown, as the box grows or shrinks.
                const atTop = Math.abs(list.contentY + list.headerShown) < 1
                list.headerShown = uploads.height
                if (atTop && !list.moving)
                    list.positionViewAtBeginning()
            })
        }
        property real headerShown: 0
        delegate: CourseTeacher {
            required property var record
            x: (list.width - width) / 2
            width: page.cardWidth
            height: page.cardHeight
            isActiveClass: page.classes
            course: page.classes ? ({}) : record
            activeClass: page.classes ? record : ({})
            showSettings: true
        }
        ScrollBar.vertical: ScrollBar {}
        // A pull past the top, by touch or with the mouse held down.
        onDragEnded: if (contentY - originY < -page.threshold) seeAll.start()
        onContentYChanged: {
            if (contentHeight > 0 && contentY + height >= originY + contentHeight - 100)
                seeAll.endReached()
        }
    }
    BusyIndicator {
        objectName: "seeAllMore"
        visible: page.loadingMore
        running: visible
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 40
    }

    AppButton {
        objectName: "seeAllAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: Constans.isLargeScreen ? page.w / 4.5 : page.w / (page.classes ? 2.2 : 2.5)
        height: Constans.isLargeScreen ? page.w / 15.4 : page.w / 8
        radius: height / 2
        label: Translation.t(page.classes ? "New active class" : "New courses")
        labelSize: page.w / 80
        labelWeight: Font.Medium
        iconSource: "qrc:/assets/images/plus.svg"
        onPressedAction: seeAll.openNew()
    }
}
