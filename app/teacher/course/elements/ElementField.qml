import QtQuick
import QtQuick.Controls
import Pexa

// One input of the element sheets: its label as the hint and its name; while
// not focused a filled input has a black border and an empty one a grey border.
TextField {
    id: field
    property bool filled: false
    // The Arabic inputs are written right to left in both languages.
    property bool rightToLeft: false
    Accessible.name: placeholderText
    horizontalAlignment: rightToLeft ? TextInput.AlignRight : TextInput.AlignLeft
    LayoutMirroring.enabled: rightToLeft ? false : AppShell.rightToLeft
    // The hint inside follows the field, not the page.
    LayoutMirroring.childrenInherit: true
    font.pixelSize: 15
    color: Theme.text
    placeholderTextColor: Theme.fieldBorder
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 46
    background: Rectangle {
        radius: 8
        color: Theme.background
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.brand : field.filled ? Theme.text : Theme.fieldBorder
    }
}
