pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course
import Pexa.Student.Favorites
import Pexa.Student.Home

// Test-only stand-in for the course and sub-course pages: the contents blocks
// placed as those pages place them, over what the course controller holds.
Item {
    id: page
    objectName: "courseBlocksHost"
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property real w: Window.width > 0 ? Window.width : 1280
    readonly property CourseController course: Registry.find("CourseController") as CourseController
    readonly property HomeController home: Registry.find("HomeController") as HomeController
    // The controllers untyped, for their list models (RecordListModel has no QML type of its own).
    readonly property var courseLists: Registry.find("CourseController")
    readonly property var homeLists: Registry.find("HomeController")
    readonly property var details: course ? course.courseDetails : ({})
    readonly property int serviceCount: courseLists ? courseLists.serviceRows.count : 0
    readonly property int noteCount: courseLists ? courseLists.noteRows.count : 0
    property int openSubCourse: 0
    property int openService: -1
    property bool notesOpen: true
    // "contents" (the course page's list), "side" (description and the sub-course
    // page's card) or "favorites" (the favourites page's lectures)
    property string part: "contents"
    property int refreshes: 0

    Item {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.pageGround }
        Flickable {
            objectName: "contentsFlick"
            visible: page.part === "contents"
            anchors.fill: parent
            anchors.margins: page.w / 64
            contentHeight: contents.implicitHeight
            clip: true
            Column {
                id: contents
                width: page.w / 1.84
                spacing: 2
                Repeater {
                    objectName: "subCourses"
                    model: page.courseLists ? page.courseLists.subCourseRows : null
                    delegate: SubCourseBlock {
                        id: subBlock
                        width: contents.width
                        open: page.openSubCourse === subBlock.index
                        onToggled: page.openSubCourse = subBlock.open ? -1 : subBlock.index
                        onRefresh: page.refreshes++
                    }
                }
                Label {
                    objectName: "servicesHeading"
                    visible: page.serviceCount > 0
                    width: contents.width
                    horizontalAlignment: Text.AlignLeft
                    topPadding: page.w / 128
                    text: Translation.t("Services")
                    color: Theme.text
                    font.pixelSize: page.w / 71.1
                    font.weight: Font.Bold
                }
                Repeater {
                    model: page.courseLists ? page.courseLists.serviceRows : null
                    delegate: ServiceBlock {
                        id: serviceBlock
                        width: contents.width
                        open: page.openService === serviceBlock.index
                        onToggled: page.openService = serviceBlock.open ? -1 : serviceBlock.index
                        onRefresh: page.refreshes++
                    }
                }
                Item { width: 1; height: page.w / 128 }
                NotesCourseAsServiceWidget {
                    objectName: "notesHeader"
                    visible: page.noteCount > 0
                    width: contents.width
                    expansion: page.notesOpen
                    TapHandler { onTapped: page.notesOpen = !page.notesOpen }
                }
                NotesService {
                    objectName: "notesList"
                    visible: page.notesOpen && page.noteCount > 0
                    width: contents.width
                }
                Item { width: 1; height: page.w / 128 }
                AttendanceSessions {
                    objectName: "attendanceSessions"
                    visible: page.details.is_purchased === 1 && (page.courseLists?.attendanceRows.count ?? 0) > 0
                    onUpgraded: page.refreshes++
                }
            }
        }
        Column {
            visible: page.part === "side"
            anchors.fill: parent
            anchors.margins: page.w / 64
            spacing: page.w / 64
            WindowsCourseDescription { objectName: "description" }
            AddOnsSubCourseWidget { objectName: "attendanceCardView" }
        }
        Column {
            visible: page.part === "favorites"
            anchors.fill: parent
            anchors.margins: page.w / 64
            spacing: 12
            Repeater {
                id: favourites
                model: page.homeLists ? page.homeLists.favoriteLectures : null
                delegate: LectureItem {
                    objectName: "favoriteLecture" + index
                    rows: favourites.model
                    fromFav: true
                }
            }
        }
    }
    OverlayHost { anchors.fill: parent }
}
