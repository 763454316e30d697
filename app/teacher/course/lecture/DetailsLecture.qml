pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Media
import Pexa.Teacher.Course

// The teacher's page of one lecture: its subscribers and duration, its
// elements in four tabs with the local queue's waiting and sending cards and
// the server's processing cards, and the round add button. It reloads the
// lecture every 8 s and recounts the progress nodes every 5 s.
Rectangle {
    id: page
    objectName: "detailsLecturePage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property DetailsLectureState pageState: lecture
    readonly property var rows: lecture
    readonly property CourseTeacherController controller: lecture.controller
    readonly property bool loading: !controller || controller.isLoading || !lecture.held
    readonly property real margin: w / 64
    readonly property real threshold: w / 25
    property bool started: false

    DetailsLectureState { id: lecture }

    // The display stays on while the page is shown.
    ScreenAwake {
        objectName: "lectureScreenAwake"
        active: page.visible
    }

    Component.onCompleted: {
        lecture.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            lecture.start()
        }
    }

    Keys.onEscapePressed: lecture.leave()
    Keys.onBackPressed: lecture.leave()

    // ---- loading: an empty bar area and the loading animation ----
    Item {
        id: emptyBar
        visible: page.loading
        width: parent.width
        height: page.w / 22 + page.w / 40
    }
    LoaderView {
        objectName: "lectureLoader"
        visible: page.loading && lecture.lectureId > 0 && !lecture.failed
        anchors.top: emptyBar.bottom
        width: parent.width
    }
    NoItemsWidget {
        objectName: "lectureMissing"
        visible: page.loading && (lecture.lectureId <= 0 || lecture.failed)
        anchors.top: emptyBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width / 2
        height: page.w / 3
        image: lecture.failed ? "assets/images/error.svg" : "assets/images/noSearch.png"
        title: lecture.failed ? Translation.t("The lecture could not be loaded") : Translation.t("No Data")
        buttonLabel: Translation.t("Try again")
        hideButton: !lecture.failed
        onButtonPressed: lecture.start()
    }

    // ---- loaded ----
    MyCusAppbar {
        id: bar
        objectName: "lectureAppbar"
        visible: !page.loading
        z: 2
        title: lecture.title
        chat: true
        numberNotiChat: lecture.notificationCount
        idCourses: Constans.currentCourseId
        labels: lecture.crumbLabels
        targets: lecture.crumbTargets
        fromTeacher: true
        onBackPressed: lecture.stop()
    }

    ColumnLayout {
        objectName: "lectureBody"
        visible: !page.loading
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 0

        RowLayout {
            objectName: "lectureFigures"
            Layout.fillWidth: true
            Layout.leftMargin: page.margin
            Layout.rightMargin: page.margin
            Layout.topMargin: page.w / 80
            TeacherFigure {
                objectName: "subscribersFigure"
                Layout.preferredWidth: page.w / 6
                label: Translation.t("Subscribers")
                value: lecture.subscribersText
                link: true
                onOpened: lecture.openSubscribers()
            }
            Item { Layout.fillWidth: true }
            TeacherFigure {
                objectName: "durationFigure"
                Layout.preferredWidth: page.w / 6
                label: Translation.t("Total Duration")
                // Set right to left, as the units read after their numbers in Arabic.
                value: lecture.durationText === "" ? "" : "\u200F" + lecture.durationText
            }
        }
        MyDivider { compact: true; Layout.fillWidth: true }

        TabBar {
            id: tabs
            objectName: "lectureTabs"
            Layout.fillWidth: true
            Layout.topMargin: page.w / 100
            currentIndex: lecture.tabIndex
            onCurrentIndexChanged: lecture.tabIndex = currentIndex
            background: Rectangle {
                color: Theme.background
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: Theme.contentLine
                }
            }
            Repeater {
                model: ["Videos", "Notes", "Quizzes", "Other"]
                TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    readonly property bool chosen: tabs.currentIndex === index
                    objectName: "lectureTab" + index
                    text: Translation.t(modelData)
                    font.pixelSize: page.w / 71.1
                    font.weight: chosen ? Font.Bold : Font.Medium
                    palette.buttonText: chosen ? Theme.tabSelected : Theme.lectureTabText
                    background: Item {
                        Rectangle {
                            visible: tabButton.chosen
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2.3
                            color: Theme.tabSelected
                        }
                    }
                    Accessible.name: text
                    Accessible.onPressAction: Press.click(tabButton)
                    Keys.onPressed: event => Press.key(tabButton, event)
                }
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex
            LectureTab {
                objectName: "videosTab"
                elements: page.rows.videos
                uploads: page.rows.videoUploads
                kind: 1
                node: "video"
                liveShown: lecture.videoCount !== 0
                blankAfterCards: page.h / 20
                onTapped: row => lecture.tapVideo(row)
            }
            LectureTab {
                objectName: "notesTab"
                elements: page.rows.notes
                uploads: page.rows.noteUploads
                kind: 2
                node: "note"
                liveShown: lecture.noteCount !== 0
                onTapped: row => lecture.tapNote(row)
            }
            LectureTab {
                objectName: "quizzesTab"
                elements: page.rows.quizzes
                kind: 4
                tappable: false
            }
            LectureTab {
                objectName: "othersTab"
                elements: page.rows.others
                uploads: page.rows.otherUploads
                kind: 3
                node: "file"
                liveKind: 4
                liveShown: lecture.fileCount !== 0
                onTapped: row => lecture.tapOther(row)
            }
        }
    }

    // Always bottom right, in both languages.
    Tappable {
        id: addButton
        objectName: "addElementButton"
        visible: !page.loading
        LayoutMirroring.enabled: false
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: page.w / 24
        height: width
        z: 3
        text: Translation.t("Add an element")
        background: Rectangle {
            radius: width / 2
            color: Theme.brand
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                width: addButton.width / 2
                height: width
                asset: "assets/images/plus.svg"
                vector: true
                tint: Theme.textOnPrimary
            }
        }
        onClicked: lecture.openAddSheet()
    }

    // One tab: the element cards, a blank, this lecture's queued uploads, the
    // server's processing cards, and room at the end; pulled down, it refreshes.
    component LectureTab: Item {
        id: tab
        property var elements: null
        property var uploads: null
        property int kind: 1
        property string node: ""
        property int liveKind: kind
        property bool liveShown: false
        property bool tappable: true
        property real blankAfterCards: 0
        property bool refreshing: false
        readonly property alias list: list
        signal tapped(int row)

        Connections {
            target: lecture
            function onRefreshEnded() { tab.refreshing = false }
        }

        Flickable {
            id: list
            objectName: "tabList"
            anchors.fill: parent
            contentHeight: column.height
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            onDragEnded: {
                if (-contentY > page.threshold && !tab.refreshing) {
                    tab.refreshing = true
                    lecture.startRefresh()
                }
            }

            Column {
                id: column
                x: page.margin
                width: list.width - 2 * page.margin
                spacing: page.w / 100
                topPadding: page.w / 100

                Repeater {
                    model: tab.elements
                    delegate: Tappable {
                        id: cardButton
                        required property var card
                        required property int index
                        objectName: "elementCardButton" + cardButton.index
                        width: column.width
                        height: implicitContentHeight
                        text: String(cardButton.card.name)
                        enabled: tab.tappable
                        focusPolicy: tab.tappable ? Qt.StrongFocus : Qt.NoFocus
                        contentItem: CardTabWidget {
                            objectName: "elementCard"
                            name: cardButton.card.name
                            lectureId: cardButton.card.lectureId
                            duration: cardButton.card.duration
                            itemType: cardButton.card.itemType
                            link: cardButton.card.link
                            kind: cardButton.card.kind
                            elementId: cardButton.card.elementId
                            active: cardButton.card.active
                            isLive: cardButton.card.isLive
                            views: cardButton.card.views
                        }
                        onClicked: tab.tapped(cardButton.index)
                    }
                }
                Item {
                    visible: tab.blankAfterCards > 0
                    width: 1
                    height: tab.blankAfterCards
                }
                Repeater {
                    model: tab.uploads
                    delegate: Item {
                        id: queued
                        required property string title
                        required property real progress
                        width: column.width
                        height: queueCard.implicitHeight
                        CardTabProgressWidget {
                            id: queueCard
                            objectName: "queueCard"
                            width: parent.width
                            title: queued.title
                            progress: queued.progress
                            kind: tab.kind
                        }
                    }
                }
                LiveProgressList {
                    objectName: "liveProgress"
                    visible: tab.liveShown && tab.node !== ""
                    width: column.width
                    node: visible ? tab.node : ""
                    childId: visible ? lecture.lectureId : 0
                    kind: tab.liveKind
                }
                Item {
                    width: 1
                    height: page.w / 8
                }
            }
        }

        PullRefreshIndicator {
            z: 3
            flickable: list
            anchors.horizontalCenter: parent.horizontalCenter
            threshold: page.threshold
            refreshing: tab.refreshing
        }
    }
}
