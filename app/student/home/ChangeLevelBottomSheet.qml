pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The level picker's body: the first levels, or the second levels of the
// chosen first level, as tiles on a white card.
Rectangle {
    id: sheet
    objectName: "changeLevelSheet"
    property int dialogId: 0
    property int level: 0 // 0: first levels, 1: second levels (Enums.Levels)
    property bool fromNotes: false

    readonly property HomeController home: Registry.find("HomeController") as HomeController
    readonly property real w: AppShell.width
    readonly property var levels: {
        if (!home)
            return []
        if (level === 0)
            return home.sections
        const first = home.sections[home.firstLevelIndex]
        return first ? first.second_categories : []
    }

    width: w / 3.1
    height: column.implicitHeight + 40
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Label {
            objectName: "changeLevelTitle"
            width: parent.width
            text: Translation.t(sheet.level === 0 ? "firstLevel" : "secondLevel")
            font.pixelSize: 19
            font.weight: Font.DemiBold
            color: Theme.brand
            horizontalAlignment: Text.AlignHCenter
        }

        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: sheet.levels
                delegate: ChangeLevelBox {
                    required property var modelData
                    required property int index
                    element: modelData
                    level: sheet.level
                    position: index
                    fromNotes: sheet.fromNotes
                    dialogId: sheet.dialogId
                }
            }
        }
    }
}
