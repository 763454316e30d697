pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The home feed's stories row: a placeholder while the stories load, nothing
// when there are none.
Item {
    id: strip
    readonly property real w: AppShell.width
    readonly property bool hasStories: bubbles.groups.length > 0
    implicitHeight: bubbles.loading ? w / 14.8 + 40 : hasStories ? row.height + 16 : 0
    height: implicitHeight
    visible: bubbles.loading || hasStories

    StoryBubbles { id: bubbles }

    StoryLoading {
        objectName: "storiesLoading"
        visible: bubbles.loading
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: 8
    }

    ListView {
        id: row
        objectName: "storiesRow"
        visible: !bubbles.loading
        x: 16
        y: 8
        width: strip.width - 32
        height: strip.w / 14.8 + 12 + 24
        orientation: ListView.Horizontal
        spacing: strip.w / 60
        clip: true
        model: bubbles.groups
        delegate: StoryWidget {
            required property var modelData
            required property int index
            story: modelData
            onClicked: bubbles.tap(index)
        }
    }
}
