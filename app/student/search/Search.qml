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
    readonly property var result: controller ? controller.result : ({})
    readonly property var courses: result.courses || []
    readonly property var teachers: result.teachers || []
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
            x: page.w / 80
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
            visible: !page.loading && page.courses.length === 0 && page.teachers.length === 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: page.w / 40
            width: parent.width
        }
        Flickable {
            objectName: "searchResults"
            visible: !page.loading && (page.courses.length > 0 || page.teachers.length > 0)
            anchors.fill: parent
            anchors.margins: page.w / 80
            contentHeight: results.height
            clip: true
            Column {
                id: results
                width: parent.width
                spacing: page.w / 160
                TitleWidget { visible: page.courses.length > 0; width: parent.width; title: "Courses"; showSeeAll: false }
                Repeater {
                    model: page.courses
                    SearchCourse {
                        required property var modelData
                        width: results.width
                        course: modelData
                        isLocked: modelData.is_locked === 1
                        isBlocked: modelData.is_blocked === 1
                    }
                }
                TitleWidget {
                    visible: page.teachers.length > 0
                    width: parent.width
                    title: "Teachers’ Guide"
                    showSeeAll: false
                }
                Repeater {
                    model: page.teachers
                    SearchTeacher {
                        required property var modelData
                        width: results.width
                        teacher: modelData
                        fromFav: false
                    }
                }
            }
        }
    }
}
