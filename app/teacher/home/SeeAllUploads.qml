import QtQuick
import Pexa
import Pexa.Teacher.Course

// The processing of the teacher's intro videos over his courses: a box as high
// as a fifth of the width per upload at the last read, holding the live cards.
Item {
    id: area
    objectName: "uploadArea"
    property LiveProgressModel uploads: null
    property int count: 0
    property real cardWidth: width
    readonly property real w: AppShell.width
    height: count > 0 ? count * w / 5 : 0
    visible: count > 0
    clip: true
    LiveProgressList {
        objectName: "uploadList"
        x: (area.width - width) / 2
        width: area.cardWidth
        source: area.uploads
        kind: 1
        duration: 300
    }
}
