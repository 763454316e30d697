pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// The settings sheet of an item of the teacher's course tree: "Edit", the
// visibility entry and "Delete".
Rectangle {
    id: sheet
    objectName: "settingBottomSheet"
    property int dialogId: 0
    property var arguments: ({})

    readonly property real w: AppShell.width
    width: Constans.isLargeScreen ? Math.min(w * 0.4, 520) : w
    height: column.implicitHeight + 48
    radius: 30
    color: Theme.background

    SettingBottomSheetState {
        id: sheetState
        arguments: sheet.arguments
        dialogId: sheet.dialogId
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        Repeater {
            model: sheetState.entries
            delegate: SettingWidget {
                required property var modelData
                objectName: "setting_" + modelData.action
                width: column.width
                title: modelData.title
                picture: modelData.icon
                onClicked: sheetState.run(modelData.action)
            }
        }
    }
}
