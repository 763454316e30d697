pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories

// The story viewer: the current item's content, the bar row over its top and,
// unless removed, the two gesture areas. The playback is StoryViewState's.
Rectangle {
    id: root
    property StoryViewState story: null
    readonly property alias content: content
    color: Theme.mediaWhite

    function kindFile(kind: int): string {
        return kind === StoryItem.Video ? "StoryVideo.qml" : kind === StoryItem.Live ? "StoryVimeo.qml" : "StoryImage.qml"
    }
    // The item start whose content is on screen.
    property int shownRevision: -1
    // Every start of an item makes its content again.
    function reloadContent() {
        if (!root.story || root.story.revision === root.shownRevision)
            return
        root.shownRevision = root.story.revision
        content.source = ""
        const item = root.story ? root.story.displayItem : null
        if (item)
            content.setSource(Qt.resolvedUrl(kindFile(item.kind)), { item: item })
    }

    Loader {
        id: content
        objectName: "storyContent"
        anchors.fill: parent
    }
    Connections {
        target: root.story
        function onItemStarted() { root.reloadContent() }
    }

    Row {
        id: bars
        objectName: "storyBars"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: 3
        spacing: root.story ? root.story.barGap : 4
        Repeater {
            model: root.story ? root.story.count : 0
            delegate: Item {
                id: bar
                required property int index
                readonly property int count: root.story.count
                readonly property real value: bar.index === root.story.currentIndex ? root.story.progress
                                            : (root.story.shown[bar.index] ? 1 : 0)
                width: (bars.width - bars.spacing * (count - 1)) / count
                height: 3
                Rectangle {
                    anchors.fill: parent
                    radius: 3
                    color: Theme.storyTrack
                }
                Rectangle {
                    objectName: "barFill" + bar.index
                    x: root.story.fillStart(bar.width, bar.value)
                    width: bar.width * bar.value
                    height: parent.height
                    radius: 3
                    color: Theme.mediaWhite
                }
            }
        }
    }

    // Wide area: the side where lines end.
    MouseArea {
        id: nextArea
        objectName: "storyNextArea"
        visible: root.story !== null && !root.story.gesturesRemoved
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: parent.width * 0.8
        Accessible.role: Accessible.Button
        Accessible.name: Translation.t("Next")
        Accessible.onPressAction: {
            root.story.nextPressed()
            root.story.nextReleased()
        }
        property real startX: 0
        property real startY: 0
        property real lastY: 0
        property bool dragging: false
        onPressed: mouse => {
            startX = mouse.x
            startY = mouse.y
            lastY = mouse.y
            dragging = false
            root.story.nextPressed()
        }
        onPositionChanged: mouse => {
            if (!dragging && Math.abs(mouse.y - startY) > 12 && Math.abs(mouse.y - startY) > Math.abs(mouse.x - startX)) {
                dragging = true
                root.story.nextCanceled()
                root.story.dragStarted()
            }
            if (dragging)
                root.story.dragUpdated(mouse.y - lastY)
            lastY = mouse.y
        }
        onReleased: dragging ? root.story.dragEnded() : root.story.nextReleased()
        onCanceled: dragging ? root.story.dragCanceled() : root.story.nextCanceled()
    }
    // Narrow area: the side where lines start.
    MouseArea {
        objectName: "storyPreviousArea"
        visible: nextArea.visible
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: parent.width * 0.2
        Accessible.role: Accessible.Button
        Accessible.name: Translation.t("Previous")
        Accessible.onPressAction: root.story.previousTapped()
        onClicked: root.story.previousTapped()
    }

    // The group page makes the viewer's state when it starts.
    onStoryChanged: begin()
    Component.onCompleted: begin()
    function begin() {
        if (!root.story)
            return
        root.story.start()
        root.reloadContent()
    }
    Component.onDestruction: {
        if (root.story)
            root.story.dispose()
    }
}
