pragma ComponentBehavior: Bound
import QtQuick
import Pexa
import Pexa.Teacher.Course

// The server's processing progress of one child of a progress node ("video"
// of lecture 17, "intro" of a teacher): a progress card per entry in the
// service's order, nothing until its first complete value. New entries grow
// in and removed ones shrink away; the list is as tall as its cards, for the
// scrolling list of its page.
ListView {
    id: list
    property string node: ""
    property int childId: 0
    // The cards' kind: 1 video, 2 note, 4 other file.
    property int kind: 1
    // A model its page already follows the child with; else the list's own.
    property LiveProgressModel source: null
    readonly property LiveProgressModel progress: source ? source : own
    readonly property bool ready: progress.ready
    // How long a row takes to grow in or shrink away.
    property int duration: 300

    LiveProgressModel {
        id: own
        node: list.source ? "" : list.node
        childId: list.source ? 0 : list.childId
    }

    model: progress.rows
    interactive: false
    height: contentHeight
    spacing: 0
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: row
        required property string title
        required property real fraction
        required property int index
        // 0 to 1: the share of its height shown while it grows in or shrinks away.
        property real shown: 1

        objectName: "progressRow" + index
        width: ListView.view ? ListView.view.width : 0
        height: (card.implicitHeight + 8) * shown
        clip: true

        CardTabProgressWidget {
            id: card
            width: parent.width
            title: row.title
            kind: list.kind
            progress: row.fraction
        }

        ListView.onAdd: {
            row.shown = 0
            growIn.start()
        }
        ListView.onRemove: shrinkAway.start()

        NumberAnimation {
            id: growIn
            target: row
            property: "shown"
            from: 0
            to: 1
            duration: list.duration
            easing.type: Easing.OutCubic
        }
        SequentialAnimation {
            id: shrinkAway
            // The row stays in the list while it shrinks, so the rows below follow it up.
            PropertyAction {
                target: row
                property: "ListView.delayRemove"
                value: true
            }
            NumberAnimation {
                target: row
                property: "shown"
                to: 0
                duration: list.duration
                easing.type: Easing.InCubic
            }
            PropertyAction {
                target: row
                property: "ListView.delayRemove"
                value: false
            }
        }
    }
}
