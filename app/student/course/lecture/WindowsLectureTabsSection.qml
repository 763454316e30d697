pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course
import Pexa.Student.Quizzes

// The lecture's videos and notes, quizzes and other files under three tabs, in the course page's side column.
Item {
    id: section
    objectName: "lectureTabsSection"
    property int lectureId: 0
    property var scrollController: null
    readonly property real w: AppShell.width
    readonly property LectureTabsState tabsState: LectureTabsState {
        lectureId: section.lectureId
    }
    readonly property CourseController course: tabsState.course
    readonly property var lecture: course ? course.lectureData : ({})
    readonly property var videos: lecture.videos ?? []
    readonly property var notes: lecture.notes ?? []
    readonly property var quizzes: lecture.quizzes ?? []
    readonly property var others: lecture.others ?? []
    readonly property int tabIndex: course ? course.tabIndex : 0
    readonly property bool loading: course ? course.lectureLoading : true
    // A lecture that did not load: the description section tells it, with retry and back.
    readonly property bool failed: tabsState.lectureLoad !== null && tabsState.lectureLoad.failed

    implicitWidth: w / 2.75
    implicitHeight: failed ? 0 : loading ? placeholder.implicitHeight : box.height + w / 6

    Component.onCompleted: {
        tabsState.start()
        tabsState.loadLater()
    }

    LectureTabsLoading {
        id: placeholder
        objectName: "lectureTabsPlaceholder"
        visible: section.loading && !section.failed
        width: parent.width
        course: section.course
    }

    Rectangle {
        id: box
        objectName: "lectureTabsBox"
        visible: !section.loading && !section.failed
        width: parent.width
        height: tabRow.height + panes.height
        radius: 10
        color: Theme.background
        border.color: Theme.contentLine
        clip: true

        Item {
            id: tabRow
            width: parent.width
            height: Math.max(40, section.w / 28)
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2.3
                color: Theme.contentLine
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: section.tabsState.tabs
                    LectureTabHeader {
                        required property var modelData
                        objectName: "tabHeader" + modelData
                        width: tabRow.width / Math.max(1, section.tabsState.tabs.length)
                        height: tabRow.height
                        tab: modelData
                        current: section.tabIndex
                        text: Translation.t(["Videos", "Quizzes", "Other"][modelData])
                        asset: ["assets/images/video_icon.svg", "assets/images/quiz_icon.svg",
                                "assets/images/other_icon.svg"][modelData]
                        onClicked: section.course.tabIndex = modelData
                    }
                }
            }
        }

        Item {
            id: panes
            anchors.top: tabRow.bottom
            width: parent.width
            height: section.tabIndex === 0 ? videoPane.height : section.w * 768 / 1280

            Rectangle {
                id: videoPane
                objectName: "videosPane"
                visible: section.tabIndex === 0
                width: parent.width
                height: videoColumn.height
                color: Theme.lecturePane
                Column {
                    id: videoColumn
                    width: parent.width
                    Repeater {
                        model: section.videos
                        VideoWidget {
                            required property var modelData
                            required property int index
                            objectName: "videoCard" + index
                            width: videoColumn.width
                            video: modelData
                            position: index
                            notesCount: section.notes.length
                            isLast: index === section.videos.length - 1
                            onTap: section.tabsState.tapVideo(index)
                        }
                    }
                    Rectangle {
                        objectName: "notesBox"
                        visible: section.notes.length > 0
                        width: parent.width
                        height: visible ? notesColumn.height + 16 : 0
                        color: Theme.background
                        Column {
                            id: notesColumn
                            y: 8
                            width: parent.width
                            spacing: 6
                            Repeater {
                                model: section.notes
                                NoteWidget {
                                    required property var modelData
                                    required property int index
                                    objectName: "noteCard" + index
                                    width: notesColumn.width
                                    note: modelData
                                    onTap: section.tabsState.tapNote(index)
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "quizzesPane"
                visible: section.tabIndex === 1
                anchors.fill: parent
                color: Theme.lecturePane
                Column {
                    id: quizColumn
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 8
                    Repeater {
                        model: section.quizzes
                        QuisseWidget {
                            required property var modelData
                            required property int index
                            objectName: "quizCard" + index
                            width: quizColumn.width
                            quizze: modelData
                            onTap: section.tabsState.tapQuiz(index)
                        }
                    }
                    Item { width: 1; height: section.quizzes.length > 0 ? section.w / 64 : 0 }
                }
            }

            Rectangle {
                objectName: "othersPane"
                visible: section.tabIndex === 2
                anchors.fill: parent
                color: Theme.lecturePane
                Column {
                    id: otherColumn
                    width: parent.width
                    Repeater {
                        model: section.others
                        OtherWidget {
                            required property var modelData
                            required property int index
                            objectName: "otherCard" + index
                            width: otherColumn.width
                            other: modelData
                            onLocked: section.tabsState.addLectureToCart()
                        }
                    }
                    Item { width: 1; height: section.w / 64 }
                }
            }
        }
    }
}
