import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The teacher's page of one course: its figures, its terms and services as
// lists of cards, and "New Term". Everything shown comes from the course tree's
// controller; placeholders stand while it loads.
Rectangle {
    id: page
    objectName: "detailsCoursePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property DetailsCourseState pageState: course
    readonly property CourseTeacherController controller: course.controller
    readonly property bool loading: controller ? controller.isLoading : true
    readonly property bool showsCourse: course.courseId > 0 && !course.failed
    readonly property real margin: w / 64
    readonly property real itemHeight: Constans.isLargeScreen ? w / 9.5 : w / 5.5
    property bool started: false

    DetailsCourseState { id: course }

    Component.onCompleted: {
        course.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    // The header and the contents load once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            course.start()
            course.preloadSubCoursePage()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    GlobalAppbar {
        id: plainBar
        objectName: "plainAppbar"
        visible: page.loading || !course.headerHeld
        z: 2
        title: Translation.t("My Courses")
        labels: [Translation.t("My Courses")]
    }
    MyCusAppbar {
        id: crumbBar
        objectName: "courseAppbar"
        visible: !plainBar.visible
        z: 2
        title: course.title
        labels: course.crumbLabels
        targets: course.crumbTargets
        idCourses: course.courseId
        fromTeacher: true
    }

    Flickable {
        id: body
        objectName: "courseBody"
        anchors.top: plainBar.visible ? plainBar.bottom : crumbBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: parent.width

            NoItemsWidget {
                objectName: "courseMissing"
                visible: course.courseId <= 0 || course.failed
                width: parent.width
                height: visible ? page.w / 3 : 0
                image: course.failed ? "assets/images/error.svg" : "assets/images/noSearch.png"
                title: course.failed ? Translation.t("The course could not be loaded") : Translation.t("No Data")
                buttonLabel: Translation.t("Try again")
                hideButton: !course.failed
                onButtonPressed: course.start()
            }

            // ---- the figures ----
            Row {
                objectName: "courseFigures"
                visible: page.showsCourse
                x: page.margin
                width: parent.width - 2 * page.margin
                topPadding: page.w / 80
                readonly property real cell: width / 3

                TeacherFigure {
                    objectName: "subscribersFigure"
                    width: parent.cell
                    loading: page.loading
                    label: Translation.t("Subscribers")
                    value: course.subscribersText
                    link: true
                    onOpened: course.openSubscribers()
                }
                TeacherFigure {
                    objectName: "durationFigure"
                    width: parent.cell
                    loading: page.loading
                    label: Translation.t("Total Duration")
                    // Set right to left, as the units read after their numbers in Arabic.
                    value: course.durationText === "" ? "" : "\u200F" + course.durationText
                }
                TeacherFigure {
                    objectName: "termsFigure"
                    width: parent.cell
                    loading: page.loading
                    label: Translation.t("Terms")
                    value: course.termsText
                }
            }
            MyDivider { visible: page.showsCourse; compact: true }

            // ---- the terms ----
            TitleWidget {
                objectName: "termsHeading"
                visible: page.showsCourse
                x: page.margin
                width: parent.width - 2 * page.margin
                height: implicitHeight + page.w / 60
                title: "Sub-Courses"
                fromCart: true
            }
            TeacherCardsPlaceholder {
                objectName: "termsLoading"
                visible: page.showsCourse && page.loading
                x: page.margin
                width: parent.width - 2 * page.margin
                cardHeight: page.itemHeight
            }
            DragDropLists {
                objectName: "termsList"
                visible: page.showsCourse && !page.loading
                x: page.margin
                width: parent.width - 2 * page.margin
                height: visible ? implicitHeight : 0
                clip: true
                groups: page.controller?.contentsSubCourses ?? null
                cards: ({ SubCourseTeacher: termCard })
                selfScrolling: false
                rowHeight: page.itemHeight
                labelRole: "name"
                onItemReorder: (oldItem, oldGroup, newItem, newGroup) =>
                    page.controller.onItemReorder(oldItem, oldGroup, newItem, newGroup)
                onListReorder: (oldGroup, newGroup) => page.controller.onListReorder(oldGroup, newGroup)
            }

            // ---- the services ----
            TitleWidget {
                objectName: "servicesHeading"
                visible: page.showsCourse && (page.loading || course.hasServices)
                x: page.margin
                width: parent.width - 2 * page.margin
                height: implicitHeight + page.w / 60
                title: "Services"
                fromCart: true
            }
            TeacherCardsPlaceholder {
                objectName: "servicesLoading"
                visible: page.showsCourse && page.loading
                x: page.margin
                width: parent.width - 2 * page.margin
                cardHeight: page.itemHeight
            }
            DragDropLists {
                objectName: "servicesList"
                visible: page.showsCourse && !page.loading && course.hasServices
                x: page.margin
                width: parent.width - 2 * page.margin
                height: visible ? implicitHeight : 0
                clip: true
                groups: page.controller?.contentsServices ?? null
                cards: ({ ServiceTeacher: serviceCard })
                selfScrolling: false
                rowHeight: page.itemHeight
                labelRole: "name"
                onItemReorder: (oldItem, oldGroup, newItem, newGroup) =>
                    page.controller.onItemReorderServices(oldItem, oldGroup, newItem, newGroup)
                onListReorder: (oldGroup, newGroup) => page.controller.onListServices(oldGroup, newGroup)
            }

            Item { width: 1; height: page.w / 3 }
        }
    }

    AppButton {
        objectName: "newTermButton"
        visible: course.courseId > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: page.w / 9
        height: page.w / 32
        radius: height / 2
        label: Translation.t("New Term")
        labelSize: page.w / 90
        labelWeight: Font.Medium
        iconSource: "qrc:/assets/images/plus.svg"
        onPressedAction: course.newTerm()
    }

    Component {
        id: termCard
        SubCourseTeacher {}
    }
    Component {
        id: serviceCard
        ServiceTeacher {}
    }
}
