import QtQuick
import QtQuick.Controls
import Pexa

// A Quick Controls button that also acts on the accessible Press action and on
// Return, for places where an id of its own would undo a deferred content item.
Button {
    id: button
    Accessible.onPressAction: Press.click(button)
    Keys.onPressed: (event) => Press.key(button, event)
}
