pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The course page's contents: the sub-courses with their lectures and
// attendance rows, then the "Services" card.
Column {
    id: contents
    objectName: "courseContents"
    property CourseDetailsFlow flow: null
    readonly property CourseController course: flow ? flow.state.course : null
    // The same controller for its list models (RecordListModel has no QML type of its own).
    readonly property var lists: course
    readonly property var details: course ? course.courseDetails : ({})
    readonly property int serviceCount: course ? contents.lists.serviceRows.count : 0
    readonly property int noteCount: course ? contents.lists.noteRows.count : 0
    readonly property var subOpen: course ? course.subCoursesOpacity : []
    readonly property var serviceOpen: course ? course.servicesOpacity : []
    readonly property bool coursePurchased: details.is_purchased === 1
    readonly property bool courseInCart: details.in_cart === 1
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    spacing: w / 128

    function rebuild() {
        if (course)
            course.sddr()
    }

    // The header: the product logo, the contents icon and "Contents" in the accent colour.
    Column {
        width: parent.width
        spacing: contents.w / 200
        Row {
            width: parent.width
            spacing: contents.w / 128
            AppIcon {
                width: contents.w / 40
                height: width
                asset: "assets/images/pexa.svg"
                vector: true
                tint: Theme.primary
            }
            AppIcon {
                width: contents.w / 60
                height: width
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/images/contents_icon.svg"
                vector: true
                tint: Theme.primary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("Contents")
                font.bold: true
                font.pixelSize: contents.w / 80
                color: Theme.primary
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
    }

    Repeater {
        model: contents.course ? contents.lists.subCourseRows : null
        delegate: SubCourseBlock {
            id: subBlock
            width: contents.width
            open: contents.subOpen[subBlock.index] === 1
            onToggled: contents.flow.toggleSubCourse(subBlock.index)
            onLectureChosen: lectureIndex => contents.flow.selectLecture(subBlock.index, lectureIndex, 1)
            onRefresh: contents.rebuild()
        }
    }

    // "Services": the attendance options, the printed notes and the services.
    Rectangle {
        objectName: "servicesCard"
        width: parent.width
        visible: contents.serviceCount > 0
        height: visible ? servicesColumn.implicitHeight + contents.w / 64 : 0
        radius: 12
        border.color: Theme.cardBorder
        color: Theme.background
        Column {
            id: servicesColumn
            x: contents.w / 128
            y: contents.w / 128
            width: parent.width - contents.w / 64
            spacing: contents.w / 200
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Services")
                font.bold: true
                font.pixelSize: contents.w / 85
                color: Theme.textDark
            }
            Column {
                width: parent.width
                visible: contents.course !== null && contents.lists.attendanceRows.count > 0 && contents.coursePurchased
                Column {
                    width: servicesColumn.width
                    AttendanceSessions {
                        width: parent.width
                        onUpgraded: contents.flow.start(contents.w, contents.h)
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.cardBorder
                    }
                }
            }
            Column {
                width: parent.width
                visible: contents.noteCount > 0
                Column {
                    width: servicesColumn.width
                    NotesCourseAsServiceWidget {
                        width: parent.width
                        expansion: contents.course !== null && contents.course.notesOpacity === 1
                        Tappable {
                            anchors.fill: parent
                            z: -1
                            text: Translation.t("Notes")
                            onClicked: contents.course.onChaangeNoteOpacityValue()
                        }
                    }
                    NotesService {
                        width: parent.width
                        visible: contents.course !== null && contents.course.notesOpacity === 1
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.cardBorder
                    }
                }
            }
            Repeater {
                model: contents.course ? contents.lists.serviceRows : null
                delegate: ServiceBlock {
                    id: serviceBlock
                    width: servicesColumn.width
                    open: contents.serviceOpen[serviceBlock.index] === 1
                    onToggled: contents.flow.toggleService(serviceBlock.index)
                    onLectureChosen: lectureIndex => contents.flow.selectLecture(serviceBlock.index, lectureIndex, 0)
                    onRefresh: contents.rebuild()
                }
            }
        }
    }
}
