import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A question's explanation video: the quiz's bar (with its paused countdown
// when opened from a timed quiz), the path to the lecture, the video picture
// that opens the player beside the lecture's description and comments, and
// the way back to the question or the quiz.
Item {
    id: page
    objectName: "watchVideoScreen"
    focus: true
    readonly property real w: AppShell.width
    readonly property alias pageState: screen
    readonly property QuizzeController controller: screen.controller

    WatchVideoScreenState {
        id: screen
    }

    StackView.onActivated: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }

    QuizzAppBar {
        id: appBar
        width: parent.width
        height: QuizRules.appBarHeight(page.w, quizTime, AppShell.language)
        questionTools: false
        title: screen.shownTitle
        quizTime: screen.showCountdown ? screen.quizTime : 0
        totalTimeText: screen.totalTimeText
        timerText: page.controller.timerText
        timerStopped: page.controller.isTimerStopped
        onBackTapped: screen.close()
    }

    Flickable {
        id: body
        objectName: "videoBody"
        anchors.top: appBar.bottom
        anchors.bottom: back.top
        anchors.bottomMargin: page.w / 80
        width: parent.width
        contentHeight: bodyColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: bodyColumn
            width: body.width
            topPadding: page.w / 80
            spacing: page.w / 80

            // The path: the title, the course and the lecture, from the reading side.
            Item {
                objectName: "videoPathLine"
                visible: !screen.loading
                width: parent.width
                height: pathRow.implicitHeight
                Row {
                    id: pathRow
                    anchors.left: parent.left
                    anchors.leftMargin: page.w / 40
                    spacing: page.w / 160
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.w / 70
                        height: width
                        asset: "assets/images/quizz_appbar.svg"
                        vector: true
                    }
                    Label {
                        objectName: "videoPath"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, page.w - page.w / 10)
                        elide: Text.ElideRight
                        text: screen.pathText
                        font.bold: true
                        font.pixelSize: page.w / 110
                        color: Theme.quizVideoPath
                    }
                }
            }

            Item {
                width: parent.width
                height: videoAndComments.height
                Row {
                    id: videoAndComments
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: page.w / 60

                    // The video box: loading, then the picture with its play icon; the error picture without a video.
                    Item {
                        id: videoBox
                        objectName: "videoBox"
                        width: page.w / 2.6
                        height: width * 9 / 16
                        clip: true
                        LoaderView {
                            objectName: "videoLoading"
                            visible: screen.loading
                            width: parent.width
                            height: parent.height
                        }
                        Tappable {
                            id: play
                            objectName: "videoPlay"
                            visible: !screen.loading && screen.hasVideo
                            anchors.fill: parent
                            text: Translation.t("Watch Video")
                            onClicked: screen.openVideo()
                            contentItem: Item {
                                MyCachedNetworkImage {
                                    objectName: "videoThumbnail"
                                    anchors.fill: parent
                                    source: screen.thumbnail
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    color: Theme.quizVideoShade
                                }
                                AppIcon {
                                    objectName: "videoPlayIcon"
                                    anchors.centerIn: parent
                                    width: page.w / 20
                                    height: width
                                    asset: "assets/images/ic_play.svg"
                                    vector: true
                                }
                            }
                            background: Rectangle {
                                color: "transparent"
                                border.color: play.visualFocus ? Theme.primary : "transparent"
                                border.width: 2
                            }
                        }
                        Image {
                            objectName: "videoMissing"
                            visible: !screen.loading && !screen.hasVideo
                            anchors.fill: parent
                            source: visible ? "qrc:/assets/images/error_image.jpg" : ""
                            fillMode: Image.PreserveAspectCrop
                        }
                    }

                    // The lecture's description and comments: the course pages' own section.
                    Loader {
                        id: comments
                        objectName: "videoComments"
                        readonly property bool wanted: !screen.loading && screen.lectureLoaded
                        function place() {
                            if (wanted)
                                setSource(PageParts.source("lectureDescriptionComments"), {"lectureId": screen.lectureId})
                            else
                                source = ""
                        }
                        onWantedChanged: place()
                        Component.onCompleted: place()
                    }
                    // The section's own way back when its lecture did not load: this page closes.
                    Connections {
                        target: comments.item
                        ignoreUnknownSignals: true
                        function onBackRequested() { screen.close() }
                    }
                }
            }
        }
    }

    AppButton {
        id: back
        objectName: "videoBack"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 80
        width: page.w / 4
        height: page.w / 28
        label: Translation.t(screen.backKey)
        labelWeight: Font.Bold
        labelSize: page.w / 90
        onClicked: screen.close()
    }
}
