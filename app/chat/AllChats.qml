pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Chat

// The teacher's inbox: the courses that have chats in a sideways strip, the
// chosen course's lectures with their counts, and under the open lecture one
// row per student who wrote. The whole page scrolls and refreshes on a pull.
Rectangle {
    id: page
    objectName: "allChatsPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property AllChatsState pageState: inbox
    readonly property ChatController controller: inbox.controller
    // The same controller for its list models, which have no QML type.
    readonly property var rows: inbox.controller
    // The controller goes with the route, before the page does.
    readonly property bool loadingCourses: controller ? controller.isLoadingCourses : false
    readonly property bool loadingLectures: controller ? controller.isLoadingCourses || controller.isLoadingLectures
                                                       : false
    readonly property int selectedCourseId: controller ? controller.selectedCourseId : 0
    readonly property int selectedLectureId: controller ? controller.selectedLectureId : 0
    readonly property real threshold: w / 25
    property bool started: false

    AllChatsState { id: inbox }

    Component.onCompleted: page.forceActiveFocus()
    // The courses load once the first frame is on screen.
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            inbox.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    CusAppbar {
        id: bar
        objectName: "allChatsAppbar"
        title: inbox.title
        prePage: inbox.prePage
        fromHomeTeacher: true
        z: 2
    }

    PullRefreshIndicator {
        z: 3
        flickable: feed
        anchors.horizontalCenter: feed.horizontalCenter
        threshold: page.threshold
        refreshing: inbox.refreshing
    }

    Flickable {
        id: feed
        objectName: "allChatsFeed"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height
        clip: true
        // A pull past the top, by touch or with the mouse held down.
        onDragEnded: if (contentY < -page.threshold) inbox.refresh()
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: parent.width
            spacing: page.w / 100
            topPadding: page.w / 100
            bottomPadding: page.w / 50

            // ---- the course strip ----
            Item {
                id: stripBox
                width: parent.width
                height: page.w / 28
                Row {
                    objectName: "coursesLoading"
                    visible: page.loadingCourses
                    anchors.left: parent.left
                    anchors.leftMargin: page.w / 64
                    spacing: page.w / 120
                    Repeater {
                        model: 6
                        AppLoading {
                            width: page.w / 9
                            height: stripBox.height
                            radius: height / 2
                        }
                    }
                }
                ListView {
                    id: strip
                    objectName: "courseStrip"
                    visible: !page.loadingCourses
                    anchors.fill: parent
                    anchors.leftMargin: page.w / 64
                    anchors.rightMargin: page.w / 64
                    orientation: ListView.Horizontal
                    spacing: page.w / 120
                    clip: true
                    model: page.rows ? page.rows.chatCourses : null
                    delegate: Tappable {
                        id: chip
                        required property int index
                        required property var model
                        required property var name
                        required property var has_new_messages
                        readonly property int courseId: model.id ?? 0
                        readonly property bool selected: page.selectedCourseId === courseId
                        readonly property bool fresh: has_new_messages === 1
                        readonly property string label: Translation.name(name)
                        objectName: "courseChip" + index
                        text: label
                        width: Math.min(implicitContentWidth + page.w / 40, page.w / 4)
                        height: strip.height
                        background: Rectangle {
                            radius: height / 2
                            color: chip.selected ? Theme.chatChipSelected
                                 : chip.fresh ? Theme.chatChipNew : Theme.chatChipPlain
                            border.width: chip.visualFocus ? 2 : 1
                            border.color: chip.fresh ? Theme.chatChipNewBorder : Theme.chatChipBorder
                        }
                        contentItem: Label {
                            objectName: "courseChipLabel"
                            text: chip.label
                            leftPadding: page.w / 80
                            rightPadding: page.w / 80
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.bold: true
                            font.family: AppShell.fontFor(text)
                            font.pixelSize: !chip.selected && chip.fresh && !Constans.isLargeScreen
                                            ? page.w / 88 : page.w / 100
                            color: chip.selected ? Theme.textOnPrimary
                                 : chip.fresh ? Theme.text : Theme.chatChipText
                        }
                        onClicked: inbox.chooseCourse(chip.courseId)
                    }
                }
            }

            // ---- the lectures ----
            Column {
                objectName: "lecturesLoading"
                visible: page.loadingLectures
                width: parent.width
                spacing: page.w / 160
                Repeater {
                    model: 15
                    AppLoading {
                        x: page.w / 64
                        width: page.w - 2 * page.w / 64
                        height: page.w / 28
                        radius: page.w / 160
                    }
                }
            }
            Column {
                objectName: "lectureList"
                visible: !page.loadingLectures
                width: parent.width
                spacing: page.w / 160
                Repeater {
                    model: page.rows ? page.rows.chatLectures : null
                    ChatLectureItem {
                        required property int index
                        required property var model
                        required property var name
                        required property var messages_count
                        required property var chats
                        objectName: "lectureTile" + index
                        x: page.w / 64
                        width: page.w - 2 * page.w / 64
                        pageState: inbox
                        lectureId: model.id ?? 0
                        lectureName: Translation.name(name)
                        messagesCount: messages_count ?? 0
                        // A copy: Qt 6.4 hands a list role on as an empty array otherwise.
                        students: Array.from(chats ?? [])
                        open: lectureId === page.selectedLectureId
                    }
                }
            }
        }
    }
}
