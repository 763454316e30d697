pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The chips of a review tab in a row that scrolls sideways, from the reading
// side after a small gap. A tap names the chip's position and its question.
Item {
    id: row
    objectName: "questionsList"
    property alias model: list.model
    property int selectedIndex: -1
    signal select(int position, var questionId)
    readonly property real w: AppShell.width
    implicitHeight: Math.max(30, w / 42) + 12

    ListView {
        id: list
        // The gap before the first chip (Qt 6.4 builds no list header here); anchors follow the reading side.
        anchors.fill: parent
        anchors.leftMargin: row.w / 80
        orientation: ListView.Horizontal
        spacing: row.w / 160
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: slot
            required property int index
            required property var chipNumber
            required property var questionId
            required property bool isCorrect
            required property bool isFlagged
            width: chip.implicitWidth
            height: list.height
            QuestionWidget {
                id: chip
                objectName: "questionChip" + slot.index
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth
                height: implicitHeight
                numbered: slot.chipNumber !== null && slot.chipNumber !== undefined
                index: numbered ? slot.chipNumber - 1 : 0
                isCorrect: slot.isCorrect
                isFlagged: slot.isFlagged
                selectable: true
                isSelected: slot.index === row.selectedIndex
                onClicked: row.select(slot.index, slot.questionId)
            }
        }
    }
}
