import QtQuick
import QtQuick.Controls
import Pexa

// A field's title in a question form, on the reading side.
Label {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignLeft
    font.pixelSize: 16
    font.weight: Font.DemiBold
    color: Theme.textDark
}
