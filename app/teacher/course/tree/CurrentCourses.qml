import QtQuick
import Pexa
import Pexa.Teacher.Course

// The teacher's current courses as cards he puts in order by dragging.
Rectangle {
    id: page
    objectName: "currentCoursesPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property CourseTeacherController controller: current.controller
    readonly property bool loading: controller ? controller.isLoading : true
    // The blank space above and below each card.
    readonly property real cardPad: Constans.isLargeScreen ? w / 111.2 : w / 55.2
    property bool started: false

    CurrentCoursesState { id: current }

    Component.onCompleted: page.forceActiveFocus()
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            current.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    CusAppbar {
        id: bar
        objectName: "currentCoursesAppbar"
        z: 2
        title: Translation.t("Current Courses")
    }

    LoaderView {
        objectName: "currentCoursesLoading"
        visible: page.loading
        anchors.top: bar.bottom
        width: parent.width
    }

    DragDropLists {
        objectName: "currentCoursesList"
        visible: !page.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        groups: page.controller?.contentsCurrentCourses ?? null
        cards: ({ CourseTeacher: courseCard })
        selfScrolling: true
        rowHeight: page.w / 6.17 + 2 * page.cardPad
        labelRole: "name"
        onItemReorder: (oldItem, oldGroup, newItem, newGroup) =>
            page.controller.onItemReorderCurrentCourses(oldItem, oldGroup, newItem, newGroup)
        onListReorder: (oldGroup, newGroup) => page.controller.onListReorderCurrentCourses(oldGroup, newGroup)
    }

    // A course card, centred across the list with its blank space.
    Component {
        id: courseCard
        Item {
            id: padded
            property var record: ({})
            readonly property real pad: Constans.isLargeScreen ? AppShell.width / 111.2 : AppShell.width / 55.2
            CourseTeacher {
                anchors.centerIn: parent
                width: implicitWidth
                height: padded.height - 2 * padded.pad
                course: padded.record
                showSettings: true
                isActiveClass: false
                fromTeacherHome: false
                inCurrentCourses: true
            }
        }
    }
}
