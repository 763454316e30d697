pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course
import Pexa.Student.Media

// The student's page of one course: the media area and the description (or
// the open lecture's description and comments) beside the contents (or the
// lecture's tabs), the price bar at the bottom end.
Item {
    id: page
    objectName: "courseDetailsPage"
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property CourseDetailsFlow flow: pageFlow
    readonly property CourseDetailsState pageState: pageFlow.state
    readonly property CourseController course: pageState.course
    readonly property var details: course ? course.courseDetails : ({})
    readonly property bool loading: course === null || course.isLoading
    readonly property bool lectureView: pageState.lectureShown
    readonly property var subCourses: details.sub_courses ?? []
    readonly property var services: details.services ?? []
    readonly property var notes: details.notes ?? []
    readonly property string courseName: Translation.name(details.name)
    // The read of this course failed and no course is held: the failure and a retry, nothing else.
    readonly property bool failed: !loading && course !== null && course.courseFailure !== ""
                                   && (details.id === undefined || details.id === null)

    CourseDetailsFlow {
        id: pageFlow
    }

    Component.onCompleted: {
        pageFlow.arguments = Router.pageArguments
        pageFlow.start(page.w, page.h)
    }
    Component.onDestruction: pageState.dispose()

    Keys.onEscapePressed: pageFlow.exitRequested()
    Keys.onBackPressed: pageFlow.exitRequested()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // App bar: back arrow, the course name, "Join" and "chat".
    Rectangle {
        id: appBar
        objectName: "courseAppBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: page.w / 22
        color: Theme.background
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: page.w / 64
            anchors.rightMargin: page.w / 64
            spacing: page.w / 80
            IconButton {
                objectName: "courseBackArrow"
                text: Translation.t("Return")
                Layout.preferredWidth: page.w / 40
                Layout.preferredHeight: page.w / 40
                asset: "assets/images/arrow-left.svg"
                vector: true
                mirrorInRtl: true
                onClicked: pageFlow.back()
            }
            Label {
                objectName: "courseTitle"
                Layout.fillWidth: true
                text: page.loading ? "" : page.courseName
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: page.w / 70
                font.family: AppShell.fontFor(page.courseName)
                color: Theme.textDark
            }
            AppButton {
                objectName: "joinButton"
                visible: !page.loading && !page.failed && (page.details.whatsapp_link ?? "") !== ""
                Layout.preferredHeight: page.w / 36
                Layout.preferredWidth: page.w / 11
                label: Translation.t("Join")
                labelWeight: Font.Bold
                labelSize: page.w / 100
                iconSource: "qrc:/assets/images/whatsapp_svgrepo.svg"
                onClicked: CourseDialogs.showWhatsappAlertForCourse()
            }
            AppButton {
                objectName: "chatButton"
                visible: !page.loading && !page.failed && pageFlow.chatShown
                Layout.preferredHeight: page.w / 36
                Layout.preferredWidth: page.w / 11
                label: Translation.t("chat")
                labelWeight: Font.Bold
                labelSize: page.w / 100
                iconSource: "qrc:/assets/images/message.svg"
                onClicked: pageFlow.chat()
            }
        }
    }

    WindowsCourseDetailsLoading {
        objectName: "courseLoading"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: page.loading
    }

    NoItemsWidget {
        objectName: "courseFailure"
        visible: page.failed
        anchors.centerIn: parent
        width: parent.width * 0.5
        image: "assets/images/noCart.png"
        title: page.course ? page.course.courseFailure : ""
        buttonLabel: Translation.t("Try again")
        onButtonPressed: pageFlow.start(page.w, page.h)
    }

    Row {
        id: columns
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.loading && !page.failed

        // Left: the media area above the description or the lecture's sections.
        Flickable {
            id: leftColumn
            objectName: "courseLeftColumn"
            width: page.w / 1.84
            height: parent.height
            contentHeight: leftContent.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: leftContent
                width: parent.width
                Rectangle {
                    id: mediaArea
                    objectName: "courseMediaArea"
                    width: page.w / 1.84
                    height: page.w / 3.27
                    color: Theme.courseMediaBox
                    readonly property bool hasVideo: page.course !== null && Object.keys(page.course.currentVideo).length > 0
                    readonly property bool hasNote: page.course !== null && Object.keys(page.course.currentNote).length > 0
                    VimeoPlayerWidget {
                        anchors.fill: parent
                        visible: mediaArea.hasVideo
                        flow: pageFlow
                    }
                    Repeater {
                        model: !mediaArea.hasVideo && mediaArea.hasNote ? [page.course.notePdfPath] : []
                        delegate: EmbeddedPDFScreenDesktop {
                            required property string modelData
                            width: mediaArea.width
                            height: mediaArea.height
                            path: modelData
                            note: page.course ? page.course.currentNote : ({})
                        }
                    }
                }
                WindowsCourseDescription {
                    width: leftContent.width
                    visible: !page.lectureView
                }
                // Made anew for every lecture shown: their start-ups load it.
                Repeater {
                    model: page.lectureView && pageFlow.selectedLectureId > 0 ? [pageFlow.selectedLectureId] : []
                    delegate: WindowsLectureDescriptionCommentsSection {
                        required property int modelData
                        width: leftContent.width
                        lectureId: modelData
                        onBackRequested: pageFlow.back()
                    }
                }
            }
        }

        // Right: the contents, or the lecture's tabs.
        Flickable {
            id: rightColumn
            objectName: "courseRightColumn"
            width: page.w - leftColumn.width
            height: parent.height
            contentHeight: rightContent.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: rightContent
                width: parent.width - page.w / 64
                x: page.w / 128
                Repeater {
                    model: page.lectureView && pageFlow.selectedLectureId > 0 ? [pageFlow.selectedLectureId] : []
                    delegate: WindowsLectureTabsSection {
                        required property int modelData
                        width: rightContent.width
                        lectureId: modelData
                        scrollController: rightColumn
                    }
                }
                CourseContents {
                    width: parent.width
                    visible: !page.lectureView
                    flow: pageFlow
                }
                Item {
                    width: 1
                    height: page.w / 9
                }
            }
        }
    }

    // The price bar, or in the lecture view the lecture's bar or heart.
    readonly property var lectureData: course ? course.lectureData : ({})
    readonly property var lecture: lectureData.lecture ?? ({})
    readonly property string lectureBar: CoursePageRules.courseLectureBar(page.loading, lecture)
    WindowsBottomFloatingWidget {
        id: courseBar
        objectName: "coursePriceBar"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: page.w / 64
        visible: !page.loading && !page.failed && (!page.lectureView || page.lectureBar === "bar")
        isFavorite: page.lectureView ? pageFlow.lectureFavorite : page.pageState.isFavorite
        inCart: page.pageState.inCart
        itemType: page.lectureView ? "lecture" : "course"
        isLecture: page.lectureView
        showBar: true
        subCourseIndex: page.pageState.groupIndex
        onRefresh: {
            page.pageState.inCart = courseBar.barState.inCart
            if (page.lectureView) {
                pageFlow.lectureFavorite = courseBar.barState.isFavorite
            } else {
                page.pageState.isFavorite = courseBar.barState.isFavorite
                pageFlow.callRefreshParent()
            }
        }
    }
    LectureFavoriteFloatingWidget {
        id: lectureHeart
        objectName: "lectureHeartButton"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: page.w / 64
        visible: page.lectureView && page.lectureBar === "favorite"
        isFavorite: pageFlow.lectureFavorite
        onChanged: pageFlow.lectureFavorite = lectureHeart.isFavorite
    }
}
