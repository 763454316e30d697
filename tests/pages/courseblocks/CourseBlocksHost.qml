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
    readonly property var favorite: home ? home.favorite : ({})
    readonly property var details: course ? course.courseDetails : ({})
    readonly property var subCourses: details.sub_courses ?? []
    readonly property var services: details.services ?? []
    readonly property var notes: details.notes ?? []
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
                    model: page.subCourses.length
                    delegate: Column {
                        id: subBlock
                        required property int index
                        readonly property bool open: page.openSubCourse === index
                        objectName: "subCourse" + index
                        width: contents.width
                        readonly property var record: header.block.record
                        SubCourseWidget {
                            id: header
                            objectName: "subCourseRow" + subBlock.index
                            width: parent.width
                            position: subBlock.index
                            isExpanded: subBlock.open
                            onRefresh: page.refreshes++
                            TapHandler { onTapped: page.openSubCourse = subBlock.open ? -1 : subBlock.index }
                        }
                        Repeater {
                            model: subBlock.open ? header.block.lectures : []
                            delegate: LectureItem {
                                required property var modelData
                                required property int index
                                objectName: "lecture" + subBlock.index + "_" + index
                                width: subBlock.width
                                lecture: modelData
                                lectureIndex: index
                                isLast: index === header.block.lectures.length - 1
                                parentPosition: subBlock.index
                                parentInCart: header.view.holdsInCart === true
                                courseLocked: header.view.courseLocked ?? 0
                                courseBlocked: header.view.courseBlocked ?? 0
                            }
                        }
                        SubcourseServices {
                            objectName: "subCourseServices" + subBlock.index
                            visible: subBlock.open && subBlock.record.has_attendance === 1
                                     && subBlock.record.is_purchased === 1
                            position: subBlock.index
                            onRefresh: page.refreshes++
                        }
                    }
                }
                Label {
                    objectName: "servicesHeading"
                    visible: page.services.length > 0
                    width: contents.width
                    horizontalAlignment: Text.AlignLeft
                    topPadding: page.w / 128
                    text: Translation.t("Services")
                    color: Theme.text
                    font.pixelSize: page.w / 71.1
                    font.weight: Font.Bold
                }
                Repeater {
                    model: page.services.length
                    delegate: Column {
                        id: serviceBlock
                        required property int index
                        readonly property var entry: page.services[index]
                        readonly property bool open: page.openService === index
                        visible: entry.id !== 0 && entry.id !== -1
                        width: contents.width
                        AddOnsCourseWidget {
                            id: serviceHeader
                            objectName: "serviceRow" + serviceBlock.index
                            width: parent.width
                            position: serviceBlock.index
                            isExpanded: serviceBlock.open
                            isLastCollapsed: !serviceBlock.open && serviceBlock.index === page.services.length - 2
                            onRefresh: page.refreshes++
                            TapHandler { onTapped: page.openService = serviceBlock.open ? -1 : serviceBlock.index }
                        }
                        Repeater {
                            model: serviceBlock.open ? serviceHeader.block.lectures : []
                            delegate: LectureItem {
                                required property var modelData
                                required property int index
                                width: serviceBlock.width
                                lecture: modelData
                                lectureIndex: index
                                isService: true
                                isLast: index === serviceHeader.block.lectures.length - 1
                                parentPosition: serviceBlock.index
                                parentInCart: serviceHeader.view.holdsInCart === true
                            }
                        }
                    }
                }
                Item { width: 1; height: page.w / 128 }
                NotesCourseAsServiceWidget {
                    objectName: "notesHeader"
                    visible: page.notes.length > 0
                    width: contents.width
                    expansion: page.notesOpen
                    TapHandler { onTapped: page.notesOpen = !page.notesOpen }
                }
                NotesService {
                    objectName: "notesList"
                    visible: page.notesOpen && page.notes.length > 0
                    width: contents.width
                }
                Item { width: 1; height: page.w / 128 }
                AttendanceSessions {
                    objectName: "attendanceSessions"
                    visible: page.details.is_purchased === 1 && (page.course?.attendances.length ?? 0) > 0
                    attendanceOptions: page.course?.attendances ?? []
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
                model: page.favorite.lectures ?? []
                delegate: LectureItem {
                    required property var modelData
                    required property int index
                    objectName: "favoriteLecture" + index
                    lecture: modelData
                    fromFav: true
                }
            }
        }
    }
    OverlayHost { anchors.fill: parent }
}
