import QtQuick
import Pexa
import Pexa.Student.Media

// The in-page video view: the video host's player page under the same page and
// script rules as the video page ("/VideoWebViewWindows"), inside the lecture's
// player area. Its loading, failure and retry are the player's.
Item {
    id: view
    objectName: "videoWebViewWidget"
    property var video: ({})
    property var course: null
    // Closes with the latest reading when it goes away (another video, a back request).
    property bool resultOnClose: true
    readonly property VideoWindowsState playerState: player.videoState
    // The player's state, once made: its result is the watch report.
    signal viewCreated(VideoWindowsState playerState)

    VideoHostPlayer {
        id: player
        anchors.fill: parent
        closesRoute: false
        resultOnClose: view.resultOnClose
        backdrop: Theme.mediaBlack
        textColor: Theme.mediaWhite
    }

    Component.onCompleted: {
        player.url = view.video.url ?? ""
        player.video = view.video
        const details = view.course ? view.course.courseDetails : null
        player.copyrightJs = details ? (details.show_copyright_js ?? "") : ""
        view.viewCreated(player.videoState)
        player.begin()
    }
}
