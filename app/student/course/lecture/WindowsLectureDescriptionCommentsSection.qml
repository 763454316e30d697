import QtQuick
import Pexa
import Pexa.Student.Course

// The lecture's title, description and comment threads, under the course page's video area.
Item {
    id: section
    objectName: "lectureDescriptionSection"
    property int lectureId: 0
    readonly property real w: AppShell.width
    readonly property LectureDescriptionState sectionState: LectureDescriptionState {
        lectureId: section.lectureId
    }
    readonly property CourseController course: sectionState.course
    readonly property var details: course ? course.lectureData : ({})
    readonly property var lecture: details.lecture ?? ({})
    readonly property bool loading: course ? course.lectureLoading : true

    implicitWidth: w / 1.84
    implicitHeight: loading ? placeholder.implicitHeight : w / 1.9

    Component.onCompleted: sectionState.loadLater()

    LectureDescriptionCommentsLoading {
        id: placeholder
        visible: section.loading
    }

    Flickable {
        objectName: "lectureDescriptionBox"
        visible: !section.loading
        width: section.w / 1.84
        height: section.w / 1.9
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: parent.width
            LectureDescription {
                width: parent.width
                title: Translation.name(section.lecture.name)
                description: Translation.name(section.lecture.description)
            }
            CommentsWidget {
                width: parent.width
                threads: section.course ? section.course.comments : []
                comment: section.details.comment ?? null
                lectureTitle: Translation.name(section.lecture.name)
                lectureId: section.lecture.id ?? 0
                bought: section.lecture.is_purchased === 1
                onAskTeacher: section.sectionState.askTeacher(lectureId, lectureTitle, bought)
            }
        }
    }
}
