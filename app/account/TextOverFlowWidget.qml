import QtQuick
import QtQuick.Controls
import Pexa

// One line of text; when it does not fit it scrolls sideways for ever, 5 units
// every 150 ms, the text appended to itself each time the end comes into view.
Item {
    id: box
    property string text: ""
    property real pixelSize: 14
    property color textColor: Theme.text
    readonly property bool overflowing: measure.implicitWidth > width && width > 0
    implicitHeight: shown.implicitHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Label {
        id: measure
        visible: false
        text: box.text
        font.family: AppShell.fontFor(box.text)
        font.pixelSize: box.pixelSize
    }
    Label {
        id: shown
        objectName: "marqueeText"
        property string repeated: box.text
        property real offset: 0
        // Laid out left to right while it scrolls, so the offset means the same in both directions.
        LayoutMirroring.enabled: false
        x: box.overflowing ? -offset : (box.width - implicitWidth) / 2
        text: box.overflowing ? repeated : box.text
        color: box.textColor
        font: measure.font
        Behavior on offset { NumberAnimation { duration: 150; easing.type: Easing.Linear } }
    }
    Timer {
        interval: 150
        repeat: true
        running: box.overflowing && box.visible
        onTriggered: {
            shown.offset += 5
            if (shown.offset + box.width >= shown.implicitWidth)
                shown.repeated += box.text
        }
    }
    onTextChanged: { shown.offset = 0; shown.repeated = text }
}
