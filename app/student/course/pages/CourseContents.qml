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
    readonly property var details: course ? course.courseDetails : ({})
    readonly property var subCourses: details.sub_courses ?? []
    readonly property var services: details.services ?? []
    readonly property var notes: details.notes ?? []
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
        model: contents.subCourses.length
        delegate: Column {
            id: subBlock
            required property int index
            readonly property bool open: contents.subOpen[index] === 1
            readonly property var classes: header.block.lectures
            readonly property var record: header.block.record
            readonly property bool attendanceRow: record.has_attendance === 1 && record.is_purchased === 1
            objectName: "subCourse" + index
            width: contents.width
            SubCourseWidget {
                id: header
                objectName: "subCourseRow" + subBlock.index
                width: parent.width
                position: subBlock.index
                isExpanded: subBlock.open
                onRefresh: contents.rebuild()
                // The row's tap, under its own buttons; a button to the keyboard and screen readers.
                Tappable {
                    anchors.fill: parent
                    z: -1
                    text: header.view.title ?? ""
                    onClicked: contents.flow.toggleSubCourse(subBlock.index)
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.cardBorder
                visible: subBlock.open && subBlock.classes.length > 0
            }
            Repeater {
                model: subBlock.open ? subBlock.classes : []
                delegate: LectureItem {
                    id: lectureRow
                    required property var modelData
                    required property int index
                    objectName: "lecture" + subBlock.index + "_" + index
                    width: subBlock.width
                    lecture: modelData
                    courseLocked: header.view.courseLocked ?? 0
                    courseBlocked: header.view.courseBlocked ?? 0
                    parentPosition: subBlock.index
                    lectureIndex: index
                    isService: false
                    isLast: index === subBlock.classes.length - 1
                    parentInCart: header.view.holdsInCart === true
                    onChanged: contents.rebuild()
                    Tappable {
                        anchors.fill: parent
                        z: -1
                        text: Translation.name(lectureRow.modelData.name)
                        onClicked: contents.flow.selectLecture(subBlock.index, lectureRow.index, 1)
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.cardBorder
                visible: subBlock.open && subBlock.attendanceRow
            }
            Repeater {
                model: subBlock.open && subBlock.attendanceRow ? [subBlock.index] : []
                delegate: SubcourseServices {
                    required property int modelData
                    width: subBlock.width
                    position: modelData
                    onRefresh: contents.rebuild()
                }
            }
        }
    }

    // "Services": the attendance options, the printed notes and the services.
    Rectangle {
        objectName: "servicesCard"
        width: parent.width
        visible: contents.services.length > 0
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
                visible: contents.course !== null && contents.course.attendances.length > 0 && contents.coursePurchased
                Column {
                    width: servicesColumn.width
                    AttendanceSessions {
                        width: parent.width
                        attendanceOptions: contents.course ? contents.course.attendances : []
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
                visible: contents.notes.length > 0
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
                model: contents.services.length
                delegate: Column {
                    id: serviceBlock
                    required property int index
                    readonly property var entry: contents.services[index]
                    readonly property bool attendanceOption: entry.id === 0 || entry.id === -1
                    readonly property bool open: contents.serviceOpen[index] === 1
                    readonly property var classes: serviceHeader.block.lectures
                    readonly property bool lastService: index === contents.services.length - 1
                    width: servicesColumn.width
                    AddOnsCourseWidget {
                        id: serviceHeader
                        objectName: "serviceRow" + serviceBlock.index
                        width: parent.width
                        visible: !serviceBlock.attendanceOption
                        position: serviceBlock.index
                        isExpanded: serviceBlock.open
                        isLastCollapsed: serviceBlock.lastService && !serviceBlock.open
                        onRefresh: contents.rebuild()
                        Tappable {
                            anchors.fill: parent
                            z: -1
                            text: serviceHeader.view.title ?? ""
                            onClicked: contents.flow.toggleService(serviceBlock.index)
                        }
                    }
                    Repeater {
                        model: serviceBlock.open ? serviceBlock.classes : []
                        delegate: LectureItem {
                            id: serviceLecture
                            required property var modelData
                            required property int index
                            width: serviceBlock.width
                            lecture: modelData
                            courseLocked: serviceHeader.view.courseLocked ?? 0
                            courseBlocked: serviceHeader.view.courseBlocked ?? 0
                            parentPosition: serviceBlock.index
                            lectureIndex: index
                            isService: true
                            isLast: serviceBlock.lastService && index === serviceBlock.classes.length - 1
                            parentInCart: serviceHeader.view.holdsInCart === true
                            onChanged: contents.rebuild()
                            Tappable {
                                anchors.fill: parent
                                z: -1
                                text: Translation.name(serviceLecture.modelData.name)
                                onClicked: contents.flow.selectLecture(serviceBlock.index, serviceLecture.index, 0)
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.cardBorder
                        visible: !serviceBlock.lastService && !serviceBlock.attendanceOption
                    }
                }
            }
        }
    }
}
