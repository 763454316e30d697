pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course
import Pexa.Student.Media
import Pexa.Student.Quizzes

// The student's page of one lecture: the player area, the video bar, the
// description, the comments and the three tabs, with the chat button and the
// price bar over them.
Item {
    id: page
    objectName: "lectureDetailsPage"
    focus: true
    readonly property real w: AppShell.width
    readonly property real h: Window.height > 0 ? Window.height : 768
    readonly property LectureDetailsFlow flow: pageFlow
    readonly property LectureDetailsState pageState: pageFlow.state
    readonly property CourseController course: pageState.course
    readonly property bool loading: course === null || course.isLoading
    readonly property var lectureData: course ? course.lectureData : ({})
    readonly property var lecture: lectureData.lecture ?? ({})
    readonly property var videos: lectureData.videos ?? []
    readonly property var notes: lectureData.notes ?? []
    readonly property var quizzes: lectureData.quizzes ?? []
    readonly property var others: lectureData.others ?? []
    readonly property var currentVideo: course ? course.currentVideo : ({})
    readonly property var currentNote: course ? course.currentNote : ({})
    readonly property bool hasVideo: Object.keys(currentVideo).length > 0
    readonly property int tabIndex: course ? course.tabIndex : 0
    readonly property string playerContent: CoursePageRules.lecturePlayerContent(currentVideo, currentNote)
    property bool leavingByArrow: false

    LectureDetailsFlow {
        id: pageFlow
        onScrollToTop: column.contentY = 0
    }

    Component.onCompleted: {
        pageFlow.arguments = Router.pageArguments
        pageFlow.start()
    }
    Component.onDestruction: pageState.dispose()

    Keys.onEscapePressed: pageFlow.backRequested()
    Keys.onBackPressed: pageFlow.backRequested()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    LectureDetailsLoading {
        objectName: "lectureLoading"
        anchors.fill: parent
        visible: page.loading
    }

    // The lecture did not arrive: say so, with a retry and the way back.
    Column {
        objectName: "lectureLoadFailure"
        visible: !page.loading && pageFlow.failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, page.w / 3)
        spacing: page.w / 80
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Translation.t("The lecture could not be loaded")
            color: Theme.textDark
            font.pixelSize: page.w / 80
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: page.w / 80
            AppButton {
                objectName: "lectureLoadRetry"
                width: page.w / 10
                height: page.w / 36
                label: Translation.t("Try again")
                labelSize: page.w / 100
                focusPolicy: Qt.StrongFocus
                onClicked: pageFlow.retry()
            }
            AppButton {
                objectName: "lectureLoadBack"
                width: page.w / 10
                height: page.w / 36
                label: Translation.t("Back")
                labelSize: page.w / 100
                backgroundColor: Theme.background
                borderColor: Theme.brand
                labelColor: Theme.brand
                focusPolicy: Qt.StrongFocus
                onClicked: pageFlow.backRequested()
            }
        }
    }

    Flickable {
        id: column
        objectName: "lectureColumn"
        anchors.fill: parent
        visible: !page.loading && !pageFlow.failed
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            width: parent.width

            // The player area, its shape by the window.
            Rectangle {
                id: playerArea
                objectName: "lecturePlayerArea"
                width: page.w
                height: page.w / CoursePageRules.lecturePlayerAspect(page.w, page.h)
                color: Theme.mediaBlack
                // The video plays here; a new player for every video made current.
                Repeater {
                    model: page.playerContent === "web" ? [page.currentVideo] : []
                    delegate: VideoWebViewWidget {
                        required property var modelData
                        width: playerArea.width
                        height: playerArea.height
                        video: modelData
                        course: page.course
                        resultOnClose: !page.leavingByArrow
                        onViewCreated: playerState => pageFlow.watchPlayer(playerState)
                    }
                }
                Label {
                    objectName: "notVimeo"
                    anchors.centerIn: parent
                    visible: page.playerContent === "player"
                    text: "Video is not Vimeo"
                    color: Theme.mediaWhite
                }
                Repeater {
                    model: page.playerContent === "pdf" ? [pageFlow.remotePDFpath] : []
                    delegate: EmbeddedPDFScreen {
                        required property string modelData
                        width: playerArea.width
                        height: playerArea.height
                        path: modelData
                        note: page.currentNote
                    }
                }
                IconButton {
                    objectName: "lectureBackArrow"
                    text: Translation.t("Return")
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.leftMargin: page.w / 64
                    anchors.topMargin: page.w / 64
                    width: page.w / 36
                    height: width
                    asset: "assets/images/arrow-left.svg"
                    vector: true
                    mirrorInRtl: true
                    tint: Theme.mediaWhite
                    // Closes at once, without a watch report.
                    onClicked: {
                        page.leavingByArrow = true
                        Router.back()
                    }
                }
            }

            // The video bar: previous, the video's name, next.
            Rectangle {
                objectName: "videoBar"
                width: page.w
                height: 50
                visible: page.hasVideo && page.videos.length > 1
                color: Theme.lectureVideoBar
                IconButton {
                    objectName: "barPrevious"
                    text: Translation.t("Previous")
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    asset: "assets/images/ic_play_prev.svg"
                    vector: true
                    mirrorInRtl: true
                    onClicked: {
                        if (page.course.currentVideoIndex > 0)
                            pageFlow.openVideo(page.course.currentVideoIndex - 1)
                    }
                }
                Label {
                    anchors.centerIn: parent
                    width: parent.width - 120
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: Translation.name(page.currentVideo.name)
                    color: Theme.mediaWhite
                    font.family: AppShell.fontFor(text)
                }
                IconButton {
                    objectName: "barNext"
                    text: Translation.t("Next")
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    asset: "assets/images/ic_play_next.svg"
                    vector: true
                    mirrorInRtl: true
                    onClicked: {
                        if (page.course.currentVideoIndex + 1 < page.videos.length)
                            pageFlow.openVideo(page.course.currentVideoIndex + 1)
                    }
                }
            }

            LectureDescription {
                width: page.w
                title: Translation.name(page.lecture.name)
                description: Translation.name(page.lecture.description)
            }

            AppLoading {
                width: page.w
                height: page.w / 12
                visible: page.course !== null && page.course.commentsLoading
            }
            CommentsWidget {
                width: page.w
                visible: page.course === null || !page.course.commentsLoading
                threads: page.course ? page.course.comments : []
                comment: page.lectureData.comment ?? null
                lectureTitle: Translation.name(page.lecture.name)
                lectureId: page.lecture.id ?? 0
                bought: page.lecture.is_purchased === 1
                onAskTeacher: {
                    if (page.lecture.is_purchased === 1)
                        pageFlow.chat()
                    else
                        CourseDialogs.showSubscribeDialog(page.lecture.id ?? 0, page.lecture.course_id ?? 0)
                }
            }

            // The tab headers.
            Row {
                objectName: "lectureTabs"
                width: page.w
                Repeater {
                    model: [{ label: "Videos", icon: "assets/images/video_icon.svg" },
                            { label: "Quizzes", icon: "assets/images/quiz_icon.svg" },
                            { label: "Other", icon: "assets/images/other_icon.svg" }]
                    delegate: TabButton {
                        id: tab
                        Accessible.onPressAction: Press.click(tab)
                        Keys.onPressed: (event) => Press.key(tab, event)
                        required property var modelData
                        required property int index
                        readonly property bool chosen: page.tabIndex === index
                        objectName: "lectureTab" + index
                        width: page.w / 3
                        text: Translation.t(modelData.label)
                        checked: chosen
                        onClicked: pageFlow.chooseTab(index)
                        contentItem: Row {
                            spacing: 8
                            leftPadding: (tab.width - implicitWidth) / 2
                            AppIcon {
                                width: 22
                                height: 22
                                anchors.verticalCenter: parent.verticalCenter
                                asset: tab.modelData.icon
                                vector: true
                                tint: tab.chosen ? Theme.tabSelected : "transparent"
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: tab.text
                                color: tab.chosen ? Theme.tabSelected : Theme.textDark
                                font.weight: tab.chosen ? Font.Bold : Font.Medium
                            }
                        }
                    }
                }
            }

            // The tab contents: one non-scrolling list each.
            Item {
                objectName: "lectureTabContents"
                width: page.w
                height: CoursePageRules.lectureContentsHeight(page.w, page.videos.length, page.notes.length)
                Column {
                    width: parent.width
                    visible: page.tabIndex === 0
                    Repeater {
                        model: page.videos
                        delegate: VideoWidget {
                            required property var modelData
                            required property int index
                            width: page.w
                            video: modelData
                            position: index
                            notesCount: page.notes.length
                            isLast: index === page.videos.length - 1
                            onTap: pageFlow.openVideo(index)
                        }
                    }
                    Rectangle {
                        objectName: "notesBox"
                        width: page.w - page.w / 32
                        x: page.w / 64
                        visible: page.lectureData.notes !== undefined
                        height: notesColumn.implicitHeight + 2
                        border.color: Theme.cardBorder
                        color: Theme.background
                        Column {
                            id: notesColumn
                            x: 1
                            y: 1
                            width: parent.width - 2
                            Repeater {
                                model: page.notes
                                delegate: NoteWidget {
                                    required property var modelData
                                    required property int index
                                    width: notesColumn.width
                                    note: modelData
                                    onTap: pageFlow.openNote(index)
                                }
                            }
                        }
                    }
                }
                Column {
                    width: parent.width
                    visible: page.tabIndex === 1
                    Repeater {
                        model: page.quizzes
                        delegate: QuisseWidget {
                            required property var modelData
                            width: page.w
                            quizze: modelData
                        }
                    }
                }
                Column {
                    width: parent.width
                    visible: page.tabIndex === 2
                    Repeater {
                        model: page.others
                        delegate: OtherWidget {
                            required property var modelData
                            width: page.w
                            other: modelData
                            course: page.course
                        }
                    }
                }
            }

            Item {
                width: 1
                height: page.w / 20
            }
        }
    }

    RoundButton {
        id: lectureChatButton
        Accessible.onPressAction: Press.click(lectureChatButton)
        Keys.onPressed: (event) => Press.key(lectureChatButton, event)
        objectName: "lectureChatButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.w / 40
        width: page.w / 22
        height: width
        visible: !page.loading && !pageFlow.failed && CoursePageRules.lectureChatShown(page.lecture)
        text: Translation.t("Chat with the teacher")
        display: AbstractButton.IconOnly
        icon.source: "qrc:/assets/images/chatIcon.svg"
        icon.color: Theme.mediaWhite
        icon.width: width / 2
        icon.height: width / 2
        background: Rectangle {
            radius: width / 2
            color: Theme.lectureChatButton
        }
        onClicked: pageFlow.chat()
    }

    BottomFloatingWidget {
        id: bar
        objectName: "lecturePriceBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: page.w / 64
        visible: !pageFlow.failed && CoursePageRules.lectureFloatingBarShown(page.loading, page.lecture)
        isFavorite: page.pageState.isFavorite
        inCart: page.pageState.inCart
        itemType: "lecture"
        isLecture: true
        onRefresh: {
            page.pageState.isFavorite = bar.barState.isFavorite
            page.pageState.inCart = bar.barState.inCart
        }
    }
}
