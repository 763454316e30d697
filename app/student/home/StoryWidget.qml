import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// One bubble of the stories strip: the teacher's picture in a ring (a gradient
// while unwatched, grey once watched), the live badge and the name.
Tappable {
    id: bubble
    required property var story
    readonly property real w: AppShell.width
    readonly property real ring: w / 14.8
    readonly property bool opened: story.opened === true
    readonly property bool live: story.live === true

    text: story.name ?? ""
    Accessible.name: text
    width: ring
    height: ring + 12 + nameLabel.implicitHeight
    padding: 0
    focusPolicy: Qt.TabFocus
    background: null
    contentItem: Item {}

    Item {
        anchors.fill: parent
        Rectangle {
            id: circle
            objectName: "storyRing"
            width: bubble.ring
            height: bubble.ring
            radius: width / 2
            border.width: 2
            border.color: Theme.mediaWhite
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: bubble.opened ? Theme.storySeenRing : Theme.storyRing1 }
                GradientStop { position: 0.35; color: bubble.opened ? Theme.storySeenRing : Theme.storyRing2 }
                GradientStop { position: 0.7; color: bubble.opened ? Theme.storySeenRing : Theme.storyRing3 }
                GradientStop { position: 1.0; color: bubble.opened ? Theme.storySeenRing : Theme.storyRing4 }
            }
            rotation: 45
            AppImage {
                anchors.centerIn: parent
                rotation: -45
                width: bubble.w / 17.5
                height: width
                source: bubble.story.thumb ?? ""
                radius: width / 2
            }
        }
        Rectangle {
            objectName: "storyLiveBadge"
            visible: bubble.live
            anchors.horizontalCenter: circle.horizontalCenter
            y: circle.height + 12 - height
            width: liveText.implicitWidth + 10
            height: liveText.implicitHeight + 2
            radius: 5
            color: Theme.badge
            Label {
                id: liveText
                anchors.centerIn: parent
                text: Translation.t("Live")
                color: Theme.mediaWhite
                font.weight: 600
                font.pixelSize: Math.max(9, bubble.w / 91.4)
            }
        }
        Label {
            id: nameLabel
            anchors.top: circle.bottom
            anchors.topMargin: 12
            width: bubble.ring
            text: bubble.text
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textDarkGrey
            font.weight: 600
            font.pixelSize: Math.max(10, bubble.w / 80)
        }
    }
}
