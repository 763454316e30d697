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
        ListView {
            objectName: "searchResults"
            visible: !page.loading && (page.courses.length > 0 || page.teachers.length > 0)
            anchors.fill: parent
            anchors.margins: page.w / 80
            spacing: page.w / 160
            clip: true
            model: visible ? page.rows() : []
            delegate: Loader {
                id: row
                required property var modelData
                width: ListView.view.width
                sourceComponent: modelData.kind === "title" ? titleRow : modelData.kind === "course" ? courseRow : teacherRow
                Component {
                    id: titleRow
                    TitleWidget { title: row.modelData.title; showSeeAll: false }
                }
                Component {
                    id: courseRow
                    SearchCourse {
                        course: row.modelData.item
                        isLocked: row.modelData.item.is_locked === 1
                        isBlocked: row.modelData.item.is_blocked === 1
                    }
                }
                Component {
                    id: teacherRow
                    SearchTeacher { teacher: row.modelData.item; fromFav: false }
                }
            }
        }
    }

    // Section titles and cards, in the reply's order.
    function rows() {
        const out = []
        if (courses.length > 0) {
            out.push({ kind: "title", title: "Courses" })
            for (const c of courses)
                out.push({ kind: "course", item: c })
        }
        if (teachers.length > 0) {
            out.push({ kind: "title", title: "Teachers’ Guide" })
            for (const t of teachers)
                out.push({ kind: "teacher", item: t })
        }
        return out
    }
}
