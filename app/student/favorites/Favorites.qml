pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.Favorites
import Pexa.Student.Course

// The student's favourite courses, followed teachers and favourite lectures.
Item {
    id: page
    objectName: "favoritesPage"
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 800
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The same controller for its list models (RecordListModel has no QML type of its own).
    readonly property var rows: Registry.find("HomeController")
    readonly property bool loaded: home !== null && home.isFavoritesLoaded

    function goToCourses() {
        Router.offNamed(RouteNames.seeAll, { title: Translation.t("Courses"), isCourses: true, isPackages: false })
    }

    // The load starts after the first frame, with the placeholder up.
    Timer {
        interval: 0
        running: true
        onTriggered: page.home?.loadFavorites()
    }

    Rectangle { anchors.fill: parent; color: Theme.pageGround }

    CusAppbar {
        id: appbar
        title: Translation.t("Favorites")
        fromFav: true
        height: page.h / 3.13
    }

    FavoritesLoading {
        objectName: "favoritesLoading"
        anchors.top: appbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.loaded
    }

    Rectangle {
        visible: page.loaded
        anchors.top: appbar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: page.w / 64
        radius: 12
        color: Theme.background

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            TabBar {
                id: tabs
                objectName: "favoriteTabs"
                Layout.fillWidth: true
                Repeater {
                    model: ["Courses", "Teachers", "lectures"]
                    delegate: TabButton {
                        id: tab
                        Accessible.onPressAction: Press.click(tab)
                        Keys.onPressed: (event) => Press.key(tab, event)
                        required property string modelData
                        text: Translation.t(modelData)
                        font.pixelSize: page.w / 71.1
                    }
                }
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: tabs.currentIndex

                ScrollView {
                    id: coursesTab
                    objectName: "favoriteCourses"
                    readonly property var courses: page.rows ? page.rows.favoriteCourses : null
                    readonly property int courseCount: courses ? courses.count : 0
                    clip: true
                    contentWidth: availableWidth
                    Column {
                        width: coursesTab.availableWidth
                        spacing: 16
                        NoItemsWidget {
                            objectName: "favoriteEmpty0"
                            visible: coursesTab.courseCount === 0
                            width: parent.width
                            height: visible ? page.h / 2 : 0
                            image: "assets/images/noFavorite.png"
                            title: Translation.t("No Favourites")
                            message: Translation.t("You can add an item to your\n favourites by clicking “heart icon”")
                            buttonLabel: Translation.t("Go To Courses")
                            onButtonPressed: page.goToCourses()
                        }
                        Flow {
                            width: parent.width
                            spacing: 16
                            Repeater {
                                model: coursesTab.courses
                                delegate: CourseRow {
                                    rows: coursesTab.courses
                                    fromFav: true
                                    fromHome: false
                                }
                            }
                        }
                    }
                }

                // The empty state stands beside the list: a list view makes no
                // header while its model is empty.
                Item {
                    ListView {
                        id: teachersTab
                        objectName: "favoriteTeachers"
                        anchors.fill: parent
                        visible: count > 0
                        clip: true
                        spacing: 12
                        model: page.rows ? page.rows.favoriteTeachers : null
                        delegate: TeacherResultRow {
                            width: teachersTab.width
                            rows: teachersTab.model
                            fromFav: true
                        }
                    }
                    NoItemsWidget {
                        objectName: "favoriteEmpty1"
                        visible: teachersTab.count === 0
                        width: parent.width
                        height: page.h / 2
                        image: "assets/images/noFavorite.png"
                        title: Translation.t("No Favourites")
                        message: Translation.t("You can add an item to your\n favourites by clicking “heart icon”")
                        buttonLabel: Translation.t("Go To Teachers’")
                        onButtonPressed: Router.offNamed(RouteNames.seeAll, {
                            title: Translation.t("\"Teachers’ Guide\""), isCourses: false, isPackages: false })
                    }
                }

                Item {
                    ListView {
                        id: lecturesTab
                        objectName: "favoriteLectures"
                        anchors.fill: parent
                        visible: count > 0
                        clip: true
                        spacing: 12
                        model: page.rows ? page.rows.favoriteLectures : null
                        delegate: LectureItem {
                            width: lecturesTab.width
                            rows: lecturesTab.model
                            fromFav: true
                        }
                    }
                    NoItemsWidget {
                        objectName: "favoriteEmpty2"
                        visible: lecturesTab.count === 0
                        width: parent.width
                        height: page.h / 2
                        image: "assets/images/noFavorite.png"
                        title: Translation.t("No Favourites")
                        message: Translation.t("You can add an item to your\n favourites by clicking “heart icon”")
                        buttonLabel: Translation.t("Go To Courses")
                        onButtonPressed: page.goToCourses()
                    }
                }
            }
        }
    }
}
