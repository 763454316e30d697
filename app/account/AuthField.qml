import QtQuick
import QtQuick.Controls
import Pexa

// A text field of the sign-in forms, laid out left to right: optional views in
// front and behind, the idle border dark while `filled`, the validation text under it.
Column {
    id: field
    property string text: ""
    property string hint: ""
    property bool filled: false
    property string error: ""
    property bool obscure: false
    property int inputHints: Qt.ImhNone
    property Component leading: null
    property Component trailing: null
    readonly property alias input: input
    signal edited(string text)
    signal tapped()

    spacing: 4

    Rectangle {
        objectName: "fieldFrame"
        width: field.width
        height: 52
        radius: 12
        color: Theme.background
        border.width: 1
        border.color: input.activeFocus || field.filled ? Theme.textDark : Theme.fieldBorder
        Row {
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            Loader {
                id: front
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                sourceComponent: field.leading
                active: field.leading !== null
            }
            TextField {
                id: input
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - front.width - back.width
                text: field.text
                placeholderText: field.hint
                Accessible.name: field.hint
                horizontalAlignment: TextInput.AlignLeft
                echoMode: field.obscure ? TextInput.Password : TextInput.Normal
                inputMethodHints: field.inputHints
                font.pixelSize: 16
                color: Theme.text
                background: null
                onTextEdited: field.edited(text)
                onPressed: field.tapped()
            }
            Loader {
                id: back
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                sourceComponent: field.trailing
                active: field.trailing !== null
            }
        }
    }
    Label {
        objectName: "fieldError"
        width: field.width
        visible: field.error !== ""
        text: field.error
        color: Theme.error
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
}
