import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// The course page's player area: the current video's picture with a play
// button, and the end-of-video cover once a lecture video played to its end.
Item {
    id: player
    objectName: "vimeoPlayerWidget"
    property CourseDetailsFlow flow: null
    readonly property CourseController course: flow ? flow.state.course : null
    readonly property var video: course ? course.currentVideo : ({})
    readonly property var lectureData: course ? course.lectureData : ({})
    readonly property var videos: lectureData.videos ?? []
    readonly property int index: course ? course.currentVideoIndex : -1
    readonly property var cover: CoursePageRules.videoCover(index, videos.length)
    readonly property string nextName: cover.next ? Translation.name(videos[index + 1].name) : ""
    readonly property real w: AppShell.width

    MyCachedNetworkImage {
        anchors.fill: parent
        source: player.video.thumbnail ?? ""
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.coursePlayerVeil
    }
    IconButton {
        objectName: "playButton"
        text: Translation.t("Play")
        anchors.centerIn: parent
        width: player.w / 18
        height: width
        asset: "assets/images/ic_play.svg"
        vector: true
        onClicked: player.flow?.play()
    }

    Rectangle {
        objectName: "endOfVideoCover"
        anchors.fill: parent
        visible: player.course !== null && player.course.videoCompleted
        color: Theme.mediaBlack

        Column {
            anchors.centerIn: parent
            spacing: player.w / 80
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: player.w / 30
                Item {
                    width: player.w / 28
                    height: width
                    IconButton {
                        objectName: "previousVideo"
                        anchors.fill: parent
                        visible: player.cover.previous
                        text: Translation.t("Previous")
                        asset: "assets/images/ic_play_prev.svg"
                        vector: true
                        mirrorInRtl: true
                        onClicked: player.flow?.openVideo(player.index - 1)
                    }
                }
                IconButton {
                    objectName: "replayVideo"
                    width: player.w / 28
                    height: width
                    text: Translation.t("Replay")
                    asset: "assets/images/ic_replay.svg"
                    vector: true
                    onClicked: player.flow?.openVideo(player.index)
                }
                Item {
                    width: player.w / 28
                    height: width
                    IconButton {
                        objectName: "nextVideo"
                        anchors.fill: parent
                        visible: player.cover.next
                        text: Translation.t("Next")
                        asset: "assets/images/ic_play_next.svg"
                        vector: true
                        mirrorInRtl: true
                        onClicked: player.flow?.openVideo(player.index + 1)
                    }
                }
            }
            Label {
                objectName: "nextVideoTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: player.cover.next
                text: Translation.t("Next Video")
                color: Theme.mediaWhite
                font.bold: true
                font.pixelSize: player.w / 80
            }
            Label {
                objectName: "nextVideoName"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: player.cover.next
                text: player.nextName
                color: Theme.mediaWhite
                font.pixelSize: player.w / 90
                font.family: AppShell.fontFor(text)
            }
        }
    }
}
