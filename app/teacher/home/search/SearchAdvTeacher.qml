pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search
import Pexa.Teacher.Home

// The teacher's search in three tabs: courses, sub-courses and lectures, on
// the search page's controller, text and results.
Rectangle {
    id: page
    objectName: "searchAdvTeacherPage"
    color: Theme.background
    readonly property real w: AppShell.width
    // The search page's; this page registers none (opened alone, it shows nothing).
    readonly property SearchController controller: Registry.isRegistered("SearchController")
                                                   ? Registry.find("SearchController") as SearchController : null
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property var tabs: [
        { label: "Courses", list: lists ? lists.teacherCourses : null },
        { label: "Sup-courses", list: lists ? lists.teacherSubCourses : null },
        { label: "Lectures", list: lists ? lists.teacherLectures : null }
    ]
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    Keys.onEscapePressed: Router.back()

    Rectangle {
        id: topBar
        width: parent.width
        height: page.w / 22
        color: Theme.background
        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: page.w / 80
            spacing: page.w / 100
            IconButton {
                objectName: "searchAdvTeacherBack"
                anchors.verticalCenter: parent.verticalCenter
                width: page.w / 50
                height: width
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                text: Translation.t("Back")
                onClicked: Router.back()
            }
            SearchField {
                objectName: "searchAdvTeacherField"
                anchors.verticalCenter: parent.verticalCenter
                width: page.width - page.w / 14
                height: topBar.height * 0.75
                controller: page.controller
                teacher: true
                // Room for the icon on the reading side.
                leftPadding: AppShell.rightToLeft ? page.w / 100 : page.w / 40
                rightPadding: AppShell.rightToLeft ? page.w / 40 : page.w / 100
                AppIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: page.w / 160
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.w / 90
                    height: width
                    asset: "assets/images/search_icon.svg"
                    vector: true
                }
            }
        }
    }

    Rectangle {
        id: divider
        anchors.top: topBar.bottom
        width: parent.width
        height: 1
        color: Theme.cardBorder
    }

    TabBar {
        id: tabBar
        objectName: "searchAdvTeacherTabs"
        anchors.top: divider.bottom
        anchors.topMargin: page.w / 160
        x: page.w / 80
        width: parent.width - 2 * x
        currentIndex: 0
        Repeater {
            model: page.tabs
            TabButton {
                id: tab
                required property var modelData
                required property int index
                objectName: "searchAdvTeacherTab" + index
                Accessible.onPressAction: Press.click(tab)
                Keys.onPressed: (event) => Press.key(tab, event)
                text: Translation.t(modelData.label)
                Accessible.name: text
            }
        }
    }

    Repeater {
        model: 3
        ListView {
            id: tabList
            required property int index
            objectName: "searchAdvTeacherList" + index
            visible: tabBar.currentIndex === index
            anchors.top: tabBar.bottom
            anchors.bottom: page.bottom
            anchors.topMargin: page.w / 160
            x: page.w / 80
            width: page.width - 2 * x
            spacing: page.w / 160
            clip: true
            model: page.tabs[index].list
            delegate: index === 0 ? courseCell : lectureCell
            Component {
                id: courseCell
                SearchTeacherCourse {
                    required property var record
                    width: ListView.view ? ListView.view.width : 0
                    course: record
                }
            }
            Component {
                id: lectureCell
                SubLectureTeacherWidget {
                    required property var model
                    width: ListView.view ? ListView.view.width : 0
                    record: model.record
                    isLecture: tabList.index === 2
                }
            }
        }
    }
}
