import QtQuick
import Pexa
import Pexa.Teacher.Course

// The teacher's page of one term or service: its figures, its lectures as a
// list the teacher puts in order by dragging, and "New lecture". Everything
// shown comes from the course tree's controller; placeholders stand while it loads.
Rectangle {
    id: page
    objectName: "detailsSubCoursePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property DetailsSubCourseState pageState: subCourse
    readonly property CourseTeacherController controller: subCourse.controller
    readonly property bool loading: controller ? controller.isLoading : true
    readonly property bool showsSubCourse: subCourse.subCourseId > 0 && !subCourse.failed
    readonly property real margin: w / 64
    readonly property real itemHeight: Constans.isLargeScreen ? w / 8.6 : w / 4.33
    property bool started: false

    DetailsSubCourseState { id: subCourse }

    // The state takes the route's arguments when it is made.
    Component.onCompleted: page.forceActiveFocus()
    // The header and the lectures load once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            subCourse.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    // Only the bar shown is built: the plain one while the header loads, else the crumbs.
    Loader {
        id: plainBar
        active: page.loading || !subCourse.headerHeld
        visible: active
        width: parent.width
        z: 2
        sourceComponent: GlobalAppbar {
            objectName: "plainAppbar"
            title: ""
            labels: [Translation.t("My Courses")]
        }
    }
    MyCusAppbar {
        id: crumbBar
        objectName: "subCourseAppbar"
        visible: !plainBar.active
        z: 2
        title: subCourse.title
        labels: subCourse.crumbLabels
        targets: subCourse.crumbTargets
        idCourses: subCourse.courseId
        fromTeacher: true
    }

    Column {
        id: column
        anchors.top: plainBar.active ? plainBar.bottom : crumbBar.bottom
        width: parent.width

        // The empty state, built only when there is nothing to show. The file's ids are
        // not seen inside a Loader's component: what it shows of the state is bound here.
        Loader {
            active: subCourse.subCourseId <= 0 || subCourse.failed
            visible: active
            width: parent.width
            height: active ? page.w / 3 : 0
            sourceComponent: NoItemsWidget {
                objectName: "subCourseMissing"
                buttonLabel: Translation.t("Try again")
            }
            onLoaded: {
                item.image = Qt.binding(() => subCourse.failed ? "assets/images/error.svg" : "assets/images/noSearch.png")
                item.title = Qt.binding(() => subCourse.failed ? Translation.t("The course could not be loaded")
                                                               : Translation.t("No Data"))
                item.hideButton = Qt.binding(() => !subCourse.failed)
                item.buttonPressed.connect(subCourse.start)
            }
        }

        // ---- the figures ----
        Row {
            objectName: "subCourseFigures"
            visible: page.showsSubCourse
            x: page.margin
            width: parent.width - 2 * page.margin
            topPadding: page.w / 80
            readonly property real cell: width / 3

            TeacherFigure {
                objectName: "subscribersFigure"
                width: parent.cell
                loading: page.loading
                label: Translation.t("Subscribers")
                value: subCourse.subscribersText
                link: true
                linkColor: Theme.teacherTermLink
                labelColor: Theme.teacherTermLink
                onOpened: subCourse.openSubscribers()
            }
            TeacherFigure {
                objectName: "durationFigure"
                width: parent.cell
                loading: page.loading
                label: Translation.t("Total Duration")
                labelColor: Theme.teacherTermLabel
                // Set right to left in Arabic, where the units read after their numbers.
                value: subCourse.durationText === "" || !AppShell.rightToLeft ? subCourse.durationText
                                                                               : "\u200F" + subCourse.durationText
            }
            TeacherFigure {
                objectName: "lecturesFigure"
                width: parent.cell
                loading: page.loading
                label: Translation.t("lectures")
                labelColor: Theme.teacherTermLabel
                value: subCourse.lecturesText
            }
        }
        MyDivider { visible: page.showsSubCourse; compact: true }
        Item { visible: page.showsSubCourse; width: 1; height: page.w / 80 }

        // ---- the lectures ----
        Loader {
            active: page.showsSubCourse && page.loading
            visible: active
            x: page.margin
            width: parent.width - 2 * page.margin
            sourceComponent: TeacherCardsPlaceholder {
                objectName: "lecturesLoading"
            }
            onLoaded: item.cardHeight = Qt.binding(() => page.itemHeight)
        }
        DragDropLists {
            objectName: "lecturesList"
            visible: page.showsSubCourse && !page.loading
            x: page.margin
            width: parent.width - 2 * page.margin
            height: visible ? Math.max(0, page.h - 200) : 0
            groups: page.controller?.contentsLectures ?? null
            cards: ({ LectureTeacher: lectureCard })
            selfScrolling: true
            rowHeight: page.itemHeight
            labelRole: "name"
            onItemReorder: (oldItem, oldGroup, newItem, newGroup) =>
                page.controller.onItemReorderLecture(oldItem, oldGroup, newItem, newGroup)
            onListReorder: (oldGroup, newGroup) => page.controller.onListReorderLecture(oldGroup, newGroup)
        }

        Item { width: 1; height: page.w / 3 }
    }

    AppButton {
        objectName: "newLectureButton"
        visible: subCourse.subCourseId > 0
        // At the right in both languages.
        LayoutMirroring.enabled: false
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: page.w / 9
        height: page.w / 32
        radius: 50
        backgroundColor: Theme.brand
        label: Translation.t("New lecture")
        labelSize: page.w / 90
        labelWeight: Font.Bold
        iconSource: "qrc:/assets/images/plus.svg"
        onPressedAction: subCourse.newLecture()
    }

    Component {
        id: lectureCard
        LectureTeacher {}
    }
}
