pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa

// A row of page numbers, five in view; the chosen one in a circle.
ListView {
    id: picker
    property int count: 1
    property int current: 1
    property real itemWidth: 40
    signal picked(int page)

    objectName: "pagePicker"
    orientation: ListView.Horizontal
    width: itemWidth * 5
    height: itemWidth * 1.5
    clip: true
    model: Math.max(1, count)
    LayoutMirroring.enabled: false
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: itemWidth * 2
    preferredHighlightEnd: itemWidth * 3
    currentIndex: current - 1
    delegate: Tappable {
        id: number
        required property int index
        readonly property bool chosen: index + 1 === picker.current
        objectName: "pickPage" + (index + 1)
        width: picker.itemWidth
        height: picker.height
        text: String(index + 1)
        Accessible.name: text
        background: Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.9
            height: width
            radius: width / 2
            color: number.chosen ? Theme.pickerCircle : "transparent"
        }
        contentItem: Label {
            text: number.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: number.chosen ? Theme.primary : Theme.textDark
            font.bold: number.chosen
        }
        onClicked: picker.picked(index + 1)
    }
}
