import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// One other file of a lecture: green with a check once watched; a tap opens it or asks to subscribe.
Tappable {
    id: card
    property var other: ({})
    property var course: null
    signal locked()
    readonly property real w: AppShell.width
    readonly property string title: Translation.name(other.name)
    readonly property bool watched: other.is_purchased === 1 && other.is_watched === 1
    readonly property color ink: watched ? Theme.otherWatched : Theme.text

    text: title
    Accessible.name: title
    padding: 0
    implicitHeight: Math.max(48, w / 26)
    onClicked: LectureCards.tapOtherMap(card.other, () => card.locked())

    background: Rectangle {
        color: Theme.noteCard
        border.color: Theme.contentLine
        Rectangle {
            width: 4
            height: parent.height
            color: Theme.noteBorder
        }
    }

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Row {
            x: 14
            width: parent.width - 28
            height: parent.height
            spacing: 8
            AppIcon {
                objectName: "otherIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: card.w / 64
                height: width
                asset: "assets/images/other.svg"
                vector: true
                tint: card.ink
            }
            Label {
                objectName: "otherName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * card.w / 64 - checkMark.width - 3 * parent.spacing
                text: card.title
                font.weight: Font.Medium
                font.pixelSize: card.w / 71.1
                font.family: AppShell.fontFor(text)
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                color: card.ink
            }
            AppIcon {
                id: checkMark
                objectName: "otherWatched"
                visible: card.watched
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? card.w / 80 : 0
                height: width
                asset: "assets/images/check.svg"
                vector: true
            }
            AppIcon {
                objectName: "otherDownload"
                anchors.verticalCenter: parent.verticalCenter
                width: card.w / 64
                height: width
                asset: "assets/images/download_icon.svg"
                vector: true
                tint: Theme.downloadIcon
                opacity: card.other.is_purchased === 1 ? 1 : 0.5
            }
        }
    }
}
