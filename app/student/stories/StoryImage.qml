import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Stories

// An image item: a spinner while it loads, the text on failure, the frame fitted to the width.
Rectangle {
    id: content
    required property StoryItem item
    color: Theme.mediaBlack

    StoryImageView {
        id: view
        objectName: "storyImage"
        anchors.fill: parent
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 70
        height: 70
        running: view.loading
        visible: running
        palette.dark: Theme.mediaWhite
    }
    Label {
        anchors.centerIn: parent
        visible: view.failed
        text: "Image failed to load."
        color: Theme.mediaWhite
    }
    Component.onCompleted: {
        view.item = content.item
        view.start()
    }
    Component.onDestruction: view.dispose()
}
