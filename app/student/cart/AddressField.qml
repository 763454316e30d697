import QtQuick
import QtQuick.Controls
import Pexa

// One field of the address form: the hint names it; a required field left
// empty is marked by its border once the form was checked.
TextField {
    id: field
    property bool required: false
    property bool checked: false
    readonly property bool wrong: checked && required && text === ""
    Accessible.name: placeholderText
    // Mirrored to the right in an Arabic page unless the field is left to right.
    horizontalAlignment: TextInput.AlignLeft
    font.pixelSize: 15
    color: Theme.text
    placeholderTextColor: Theme.hint
    background: Rectangle {
        radius: 8
        color: Theme.background
        border.width: 1
        border.color: field.wrong ? Theme.failure : Theme.fieldBorder
    }
}
