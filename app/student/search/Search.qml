pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search
import Pexa.Student.Favorites
import Pexa.Student.Subscriptions

// The search page: found courses and teachers in one list.
Rectangle {
    id: page
    objectName: "searchPage"
    color: Theme.pageGround
    readonly property real w: width > 0 ? width : 1280
    // The first view that needs it registers it; later ones share it.
    readonly property SearchController controller: {
        SearchControllers.ensure()
        return Registry.find("SearchController") as SearchController
    }
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property int courseCount: lists ? lists.foundCourses.count : 0
    readonly property int teacherCount: lists ? lists.foundTeachers.count : 0
    readonly property bool loading: controller ? controller.isLoading : false
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true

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
                objectName: "searchBack"
                anchors.verticalCenter: parent.verticalCenter
                width: page.w / 50
                height: width
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                text: Translation.t("Back")
                onClicked: {
                    page.controller.clearText()
                    Router.back()
                }
            }
            SearchField {
                anchors.verticalCenter: parent.verticalCenter
                width: page.width - page.w / 8
                height: topBar.height * 0.75
                controller: page.controller
            }
            RoundButton {
                id: searchFilter
                Accessible.onPressAction: Press.click(searchFilter)
                Keys.onPressed: (event) => Press.key(searchFilter, event)
                objectName: "searchFilter"
                anchors.verticalCenter: parent.verticalCenter
                width: topBar.height * 0.75
                height: width
                radius: 10
                display: AbstractButton.IconOnly
                text: Translation.t("Filter")
                Accessible.name: text
                icon.source: "qrc:/assets/images/filter.svg"
                icon.color: Theme.brand
                background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.brand }
                onClicked: Router.toNamed(RouteNames.searchAdv)
            }
        }
    }

    Rectangle {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: page.w / 160
        x: page.w / 80
        width: parent.width - 2 * x
        radius: 10
        color: Theme.background

        LoaderView { objectName: "searchLoading"; anchors.centerIn: parent; visible: page.loading }
        SearchResultsEmpty {
            visible: !page.loading && page.courseCount === 0 && page.teacherCount === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: page.w / 40
            width: parent.width
        }
        Flickable {
            objectName: "searchResults"
            visible: !page.loading && (page.courseCount > 0 || page.teacherCount > 0)
            anchors.fill: parent
            anchors.margins: page.w / 80
            contentHeight: results.height
            clip: true
            Column {
                id: results
                width: parent.width
                spacing: page.w / 160
                TitleWidget { visible: page.courseCount > 0; width: parent.width; title: "Courses"; showSeeAll: false }
                Repeater {
                    model: page.lists ? page.lists.foundCourses : null
                    CourseResultRow {
                        width: results.width
                        rows: page.lists ? page.lists.foundCourses : null
                    }
                }
                TitleWidget {
                    visible: page.teacherCount > 0
                    width: parent.width
                    title: "Teachers’ Guide"
                    showSeeAll: false
                }
                Repeater {
                    model: page.lists ? page.lists.foundTeachers : null
                    TeacherResultRow {
                        width: results.width
                        rows: page.lists ? page.lists.foundTeachers : null
                        fromFav: false
                    }
                }
            }
        }
    }
}
