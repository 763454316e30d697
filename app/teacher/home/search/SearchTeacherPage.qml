pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Search
import Pexa.Teacher.Home

// The teacher's search: the found own courses; the filter opens them in tabs
// with the sub-courses and lectures.
Rectangle {
    id: page
    objectName: "searchTeacherPage"
    color: Theme.background
    readonly property real w: AppShell.width
    readonly property SearchController controller: {
        SearchControllers.ensure()
        return Registry.find("SearchController") as SearchController
    }
    // The same controller untyped, for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: controller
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
                objectName: "searchTeacherBack"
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
                objectName: "searchTeacherField"
                anchors.verticalCenter: parent.verticalCenter
                width: page.width - page.w / 8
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
            RoundButton {
                id: filter
                Accessible.onPressAction: Press.click(filter)
                Keys.onPressed: (event) => Press.key(filter, event)
                objectName: "searchTeacherFilter"
                anchors.verticalCenter: parent.verticalCenter
                width: topBar.height * 0.75
                height: width
                radius: 10
                display: AbstractButton.IconOnly
                text: Translation.t("Filter")
                Accessible.name: text
                icon.source: "qrc:/assets/images/filter.svg"
                icon.color: Theme.brand
                background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.cardBorder }
                onClicked: Router.toNamed(RouteNames.searchAdvTeacher)
            }
        }
    }

    Rectangle {
        id: divider
        objectName: "searchTeacherDivider"
        anchors.top: topBar.bottom
        width: parent.width
        height: 1
        color: Theme.cardBorder
    }

    Flickable {
        objectName: "searchTeacherResults"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: page.w / 160
        x: page.w / 80
        width: parent.width - 2 * x
        contentHeight: results.height
        clip: true
        Column {
            id: results
            width: parent.width
            spacing: page.w / 160
            TitleWidget {
                objectName: "searchTeacherHeading"
                width: parent.width
                title: "Courses"
                showSeeAll: false
            }
            Repeater {
                model: page.lists ? page.lists.teacherCourses : null
                SearchTeacherCourse {
                    required property var record
                    width: results.width
                    course: record
                }
            }
        }
    }
}
