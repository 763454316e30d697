pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search
import Pexa.Student.Favorites
import Pexa.Student.Subscriptions

// The same result in four tabs: courses, teachers, sub-courses and lectures.
Rectangle {
    id: page
    objectName: "searchAdvPage"
    color: Theme.pageGround
    readonly property real w: width > 0 ? width : 1280
    // The first view that needs it registers it; later ones share it.
    readonly property SearchController controller: {
        SearchControllers.ensure()
        return Registry.find("SearchController") as SearchController
    }
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property bool loading: controller ? controller.isLoading : false
    readonly property var tabs: [
        { label: "Courses", list: lists ? lists.foundCourses : null },
        { label: "Teachers", list: lists ? lists.foundTeachers : null },
        { label: "Sub-Courses", list: lists ? lists.foundSubCourses : null },
        { label: "Lectures", list: lists ? lists.foundLectures : null }
    ]
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        id: topBar
        width: parent.width
        height: page.w / 22
        color: Theme.background
        IconButton {
            objectName: "searchAdvBack"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: page.w / 80
            width: page.w / 50
            height: width
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            text: Translation.t("Back")
            onClicked: Router.back()
        }
        SearchField {
            anchors.centerIn: parent
            width: page.width / 2
            height: topBar.height * 0.75
            controller: page.controller
        }
    }

    LoaderView { objectName: "searchAdvLoading"; anchors.centerIn: parent; visible: page.loading }

    Column {
        visible: !page.loading
        anchors.top: topBar.bottom
        anchors.topMargin: page.w / 160
        x: page.w / 80
        width: parent.width - 2 * x
        spacing: page.w / 160
        TabBar {
            id: tabBar
            objectName: "searchAdvTabs"
            width: parent.width
            currentIndex: 0
            Repeater {
                model: page.tabs
                TabButton {
                    id: tab
                    Accessible.onPressAction: Press.click(tab)
                    Keys.onPressed: (event) => Press.key(tab, event)
                    required property var modelData
                    text: Translation.t(modelData.label)
                }
            }
        }
        SearchResultsEmpty {
            objectName: "searchAdvNotFound"
            visible: !page.controller || !page.controller.hasResult
            width: parent.width
        }
        StackLayoutLite {
            visible: page.controller !== null && page.controller.hasResult
            width: parent.width
            height: page.height - topBar.height - tabBar.height - page.w / 40
            current: tabBar.currentIndex
            tabs: page.tabs
        }
    }

    component StackLayoutLite: Item {
        id: stack
        property int current: 0
        property var tabs: []
        Repeater {
            model: 4
            ListView {
                id: tabList
                required property int index
                readonly property var items: stack.tabs[index].list
                objectName: "searchAdvTab" + index
                visible: stack.current === index
                anchors.fill: parent
                spacing: page.w / 160
                clip: true
                // On top of an empty list (not its header: Qt 6.4 builds no list header in this file).
                SearchResultsEmpty { visible: tabList.count === 0; width: tabList.width }
                model: items
                delegate: index === 0 ? courseCell : index === 1 ? teacherCell : lectureCell
                Component {
                    id: courseCell
                    CourseResultRow {
                        width: ListView.view.width
                        height: 96
                        rows: tabList.items
                        fromSearch: true
                    }
                }
                Component {
                    id: teacherCell
                    TeacherResultRow {
                        width: ListView.view.width
                        rows: tabList.items
                        fromFav: false
                    }
                }
                Component {
                    id: lectureCell
                    LectureResultRow {
                        width: ListView.view.width
                        height: 96
                        rows: tabList.items
                        fromSearch: true
                        isLecture: tabList.index === 3
                    }
                }
            }
        }
    }
}
