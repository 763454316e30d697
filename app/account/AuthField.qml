import QtQuick
import QtQuick.Controls
import Pexa

// A text field of the sign-in forms: optional views in front and behind, the
// idle border dark while `filled`, the validation text under it. Phone and
// password fields are laid out left to right in both languages.
Column {
    id: field
    property string text: ""
    property string hint: ""
    property bool filled: false
    property string error: ""
    property bool obscure: false
    // A password field: the accessibility layer gets its name and that it is a
    // password, never its characters, whether `obscure` hides them or not.
    property bool password: false
    property int inputHints: Qt.ImhNone
    property bool leftToRight: false
    // Views in front of the text and behind it (a dial-code picker, an eye button).
    property alias leading: front.data
    property alias trailing: back.data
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
            LayoutMirroring.enabled: field.leftToRight ? false : AppShell.rightToLeft
            LayoutMirroring.childrenInherit: true
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            Item {
                id: front
                width: childrenRect.width
                height: parent.height
            }
            TextField {
                id: input
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - front.width - back.width
                text: field.text
                // Read by the password fields' accessibility interface (PasswordAccessible).
                property bool passwordField: field.password
                placeholderText: field.hint
                Accessible.name: field.hint
                // Mirrored to the right in an Arabic page unless the field is left to right.
                horizontalAlignment: TextInput.AlignLeft
                echoMode: field.obscure ? TextInput.Password : TextInput.Normal
                inputMethodHints: field.inputHints
                font.pixelSize: 16
                color: Theme.text
                background: null
                onTextEdited: field.edited(text)
                onPressed: field.tapped()
            }
            Item {
                id: back
                width: childrenRect.width
                height: parent.height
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
