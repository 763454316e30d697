import QtQuick
import QtQuick.Controls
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
    readonly property bool failed: sectionState.lectureLoad !== null && sectionState.lectureLoad.failed
    // The failure's back control: the page decides where back leads.
    signal backRequested()

    implicitWidth: w / 1.84
    implicitHeight: failed ? failure.implicitHeight + w / 16 : loading ? placeholder.implicitHeight : w / 1.9

    Component.onCompleted: sectionState.loadLater()

    LectureDescriptionCommentsLoading {
        id: placeholder
        visible: section.loading && !section.failed
    }

    // The lecture did not load: say so, with a retry and the way back.
    Column {
        id: failure
        objectName: "lectureLoadFailure"
        visible: section.failed
        anchors.horizontalCenter: parent.horizontalCenter
        y: section.w / 32
        width: Math.min(parent.width - section.w / 16, section.w / 3)
        spacing: section.w / 80
        Label {
            objectName: "lectureLoadFailureText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Translation.t("The lecture could not be loaded")
            color: Theme.textDark
            font.pixelSize: section.w / 80
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: section.w / 80
            AppButton {
                objectName: "lectureLoadRetry"
                width: section.w / 10
                height: section.w / 36
                label: Translation.t("Try again")
                labelSize: section.w / 100
                focusPolicy: Qt.StrongFocus
                onClicked: section.sectionState.lectureLoad.retry()
            }
            AppButton {
                objectName: "lectureLoadBack"
                width: section.w / 10
                height: section.w / 36
                label: Translation.t("Back")
                labelSize: section.w / 100
                backgroundColor: Theme.background
                borderColor: Theme.brand
                labelColor: Theme.brand
                focusPolicy: Qt.StrongFocus
                onClicked: section.backRequested()
            }
        }
    }

    Flickable {
        objectName: "lectureDescriptionBox"
        visible: !section.loading && !section.failed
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
