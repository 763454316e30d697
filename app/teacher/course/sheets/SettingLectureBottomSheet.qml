pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The lecture page's add sheet: a video, a note, a quiz or an other file.
Rectangle {
    id: sheet
    objectName: "settingLectureBottomSheet"
    property int dialogId: 0
    property var shownLecture: ({})

    readonly property real w: AppShell.width
    width: Constans.isLargeScreen ? Math.min(w * 0.4, 520) : w
    height: column.implicitHeight + 48
    radius: 30
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Repeater {
            model: ContentSheets.lectureAddEntries()
            delegate: SettingWidget {
                required property var modelData
                objectName: "addEntry_" + modelData.action
                width: column.width
                title: modelData.title
                picture: modelData.icon
                onClicked: ContentSheets.addEntry(Number(modelData.action), sheet.shownLecture.id || 0, sheet.dialogId)
            }
        }
    }
}
