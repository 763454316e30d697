import QtQuick
import QtQuick.Controls
import Pexa

// A text field of the notification form: its label above, the text in a frame
// (one line, or wrapping up to `maxLines` before it scrolls), the check's message under it.
Column {
    id: field
    property string label: ""
    property string text: ""
    property string error: ""
    property int maxLines: 1
    readonly property Item input: field.maxLines > 1 ? area : line
    signal edited(string text)
    spacing: 6

    Label {
        objectName: "fieldLabel"
        width: field.width
        horizontalAlignment: Text.AlignLeft
        text: field.label
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: Theme.textDark
    }
    Rectangle {
        objectName: "fieldFrame"
        width: field.width
        height: field.maxLines > 1 ? Math.max(48, Math.min(area.implicitHeight, area.lineHeight * field.maxLines
                                                           + area.topPadding + area.bottomPadding) + 4) : 48
        radius: 12
        color: Theme.background
        border.width: field.input.activeFocus ? 2 : 1
        border.color: field.error !== "" ? Theme.error : field.input.activeFocus ? Theme.brand : Theme.fieldBorder

        TextField {
            id: line
            objectName: "fieldInput"
            visible: field.maxLines <= 1
            enabled: visible
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20
            text: field.text
            Accessible.name: field.label
            horizontalAlignment: TextInput.AlignLeft
            font.pixelSize: 16
            font.family: AppShell.fontFor(text)
            color: Theme.text
            background: null
            onTextEdited: field.edited(text)
        }
        ScrollView {
            visible: field.maxLines > 1
            anchors.fill: parent
            anchors.margins: 2
            TextArea {
                id: area
                objectName: "fieldArea"
                readonly property real lineHeight: fontMetrics.lineSpacing
                enabled: field.maxLines > 1
                text: field.text
                Accessible.name: field.label
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignLeft
                font.pixelSize: 16
                font.family: AppShell.fontFor(text)
                color: Theme.text
                background: null
                onTextChanged: {
                    if (text !== field.text)
                        field.edited(text)
                }
                FontMetrics {
                    id: fontMetrics
                    font: area.font
                }
            }
        }
    }
    Label {
        objectName: "fieldError"
        width: field.width
        visible: field.error !== ""
        horizontalAlignment: Text.AlignLeft
        text: field.error
        color: Theme.error
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
}
