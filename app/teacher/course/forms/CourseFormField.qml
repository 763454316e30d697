import QtQuick
import QtQuick.Controls
import Pexa

// A field of the teacher forms: its label above, the text in a frame (with
// "KD" behind it for money), the check's message under it. A `picker` field
// is read-only with a down arrow: a tap, Space or Return opens its choice.
Column {
    id: field
    property string label: ""
    property string text: ""
    property string error: ""
    property bool money: false
    // Only the digits 0 to 9 can be typed.
    property bool digits: false
    property bool picker: false
    property bool rightToLeft: false
    readonly property alias input: input
    signal edited(string text)
    signal tapped()

    // Shows `text` again after an edit handler kept a corrected text that equals the last one.
    function resync() {
        if (input.text !== field.text)
            input.text = Qt.binding(() => field.text)
    }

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
        height: 48
        radius: 12
        color: Theme.background
        border.width: input.activeFocus || pickerTap.activeFocus ? 2 : 1
        border.color: field.error !== "" ? Theme.error
                     : input.activeFocus || pickerTap.activeFocus ? Theme.brand : Theme.fieldBorder

        TextField {
            id: input
            objectName: "fieldInput"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20 - suffix.width - arrow.width
            visible: !field.picker
            enabled: !field.picker
            text: field.text
            Accessible.name: field.label
            // An Arabic field starts at the right whatever the UI language (AlignLeft is mirrored in an Arabic page).
            horizontalAlignment: field.rightToLeft && !AppShell.rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
            validator: field.money ? moneyPattern : field.digits ? digitPattern : null
            inputMethodHints: field.money ? Qt.ImhFormattedNumbersOnly : field.digits ? Qt.ImhDigitsOnly : Qt.ImhNone
            font.pixelSize: 16
            color: Theme.text
            background: null
            onTextEdited: field.edited(text)
            RegularExpressionValidator {
                id: moneyPattern
                regularExpression: /[0-9.]*/
            }
            RegularExpressionValidator {
                id: digitPattern
                regularExpression: /[0-9]*/
            }
        }
        Tappable {
            id: pickerTap
            objectName: "fieldPicker"
            visible: field.picker
            anchors.fill: parent
            text: field.label
            Accessible.description: field.text
            onClicked: field.tapped()
            Label {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20 - arrow.width
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                text: field.text
                font.pixelSize: 16
                font.family: AppShell.fontFor(field.text)
                color: Theme.text
            }
        }
        Item {
            id: suffix
            visible: field.money
            width: visible ? suffixText.implicitWidth + 20 : 0
            height: parent.height
            anchors.right: parent.right
            Label {
                id: suffixText
                objectName: "fieldSuffix"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: Translation.t("KD")
                font.pixelSize: 15
                color: Theme.muted
            }
        }
        AppIcon {
            id: arrow
            visible: field.picker
            width: visible ? 18 : 0
            height: 18
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            asset: "assets/images/arrow_below.svg"
            vector: true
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
