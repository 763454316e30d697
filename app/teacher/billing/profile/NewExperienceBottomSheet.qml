pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Billing

// The institute list: one bordered box per institute held when it opened; a
// tap chooses it and closes this sheet only.
Rectangle {
    id: sheet
    objectName: "instituteSheet"
    property int dialogId: 0
    readonly property real w: AppShell.width
    // The state untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var rows: list
    width: Math.min(w * 0.45, 560)
    height: Math.min(content.implicitHeight + 48, (sheet.Window.height > 0 ? sheet.Window.height : 768) * 0.8)
    radius: 16
    color: Theme.background

    InstituteSheetState {
        id: list
        dialogId: sheet.dialogId
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            spacing: 12
            Label {
                objectName: "instituteHeading"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Institute Name")
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Theme.textDark
            }
            Repeater {
                model: sheet.rows.institutes
                delegate: Tappable {
                    id: box
                    objectName: "instituteRow"
                    required property var record
                    required property int index
                    readonly property string name: Translation.name(record.name)
                    width: content.width
                    height: boxText.implicitHeight + 24
                    text: name
                    onClicked: list.choose(index)
                    background: Rectangle {
                        radius: 10
                        color: Theme.background
                        border.width: box.activeFocus ? 2 : 1
                        border.color: box.activeFocus ? Theme.brand : Theme.fieldBorder
                    }
                    Label {
                        id: boxText
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignLeft
                        text: box.name
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.family: AppShell.fontFor(text)
                        color: Theme.text
                    }
                }
            }
        }
    }
}
