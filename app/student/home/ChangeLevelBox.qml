import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// One level of the picker: its picture over its name. A tap applies the pick
// and closes the picker at once, without waiting for the reloads.
Tappable {
    id: box
    property var element: ({})
    property int level: 0
    property int position: 0
    property bool fromNotes: false
    property int dialogId: 0

    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property real w: AppShell.width
    readonly property bool chosen: home !== null
                                   && position === (level === 0 ? home.firstLevelIndex : home.secondLevelIndex)
    readonly property string title: Translation.name(element?.name)
    readonly property string picture: element && element.media && element.media.length > 0
                                      ? (element.media[0].url || "") : ""
    readonly property real imageSize: w / 25.6
    readonly property bool nameScrolls: nameLabel.scrolls

    objectName: "levelTile" + level + "_" + position
    Accessible.name: title
    width: imageSize * 3
    height: imageSize + nameBox.height + 24
    hoverEnabled: true

    onClicked: {
        home.changeLevel(level, position, 0, fromNotes, false)
        AppOverlay.close(dialogId)
    }

    background: Rectangle {
        radius: 10
        color: box.hovered ? Theme.shimmer : Theme.background
        border.width: box.chosen ? 2 : 1
        border.color: box.chosen ? Theme.tabUnselected : Theme.fieldBorder
    }

    // Not the contentItem: the name's ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Column {
            anchors.centerIn: parent
            spacing: 6
            MyCachedNetworkImage {
                objectName: "levelPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: box.imageSize
                height: box.imageSize
                visible: box.picture !== ""
                source: box.picture
            }
            Item {
                id: nameBox
                width: box.width - 12
                height: nameLabel.implicitHeight
                clip: true
                Label {
                    id: nameLabel
                    // A name wider than the tile scrolls sideways without end.
                    readonly property bool scrolls: implicitWidth > nameBox.width + 1
                    // An Arabic name starts at its right end.
                    readonly property real startX: Constans.isNameArabic(box.title) ? nameBox.width - implicitWidth : 0
                    readonly property real endX: Constans.isNameArabic(box.title) ? 0 : nameBox.width - implicitWidth
                    x: scrolls ? startX : (nameBox.width - implicitWidth) / 2
                    text: box.title + " "
                    font.pixelSize: box.w / (box.level === 0 ? 64 : 80)
                    font.family: AppShell.fontFor(box.title)
                    color: box.chosen ? Theme.tabUnselected : Theme.hint
                    SequentialAnimation on x {
                        running: nameLabel.scrolls
                        loops: Animation.Infinite
                        PauseAnimation { duration: 1200 }
                        NumberAnimation {
                            from: nameLabel.startX
                            to: nameLabel.endX
                            duration: Math.max(1, 25 * (nameLabel.implicitWidth - nameBox.width))
                        }
                        PauseAnimation { duration: 1200 }
                    }
                }
            }
        }
    }
}
