import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories
import Pexa.Student.Media

// A live video item: the video host's page, black until the web view is made
// and once the preview is over; a spinner over the page while it loads.
Rectangle {
    id: content
    required property StoryItem item
    readonly property alias liveState: live
    color: Theme.mediaBlack

    ScriptHost {
        id: scriptHost
    }
    StoryLiveState {
        id: live
        host: scriptHost
        onLoadRequested: url => {
            if (web.item)
                (web.item as WebVideoView).start(url)
        }
    }
    Loader {
        id: web
        objectName: "storyWeb"
        anchors.fill: parent
        active: live.webReady && !live.timeUp
        onActiveChanged: {
            if (active)
                setSource("qrc:/qt/qml/Pexa/Student/Media/WebVideoView.qml", { host: scriptHost })
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 70
        height: 70
        running: web.item !== null && (web.item as WebVideoView).view.loading
        visible: running
        palette.dark: Theme.storySpinner
    }
    Component.onCompleted: {
        live.item = content.item
        live.start()
    }
    Component.onDestruction: {
        live.dispose()
        scriptHost.dispose()
    }
}
