import QtQuick
import QtQuick.Controls
import Pexa

// A tappable view of its own look (a card, a row, a chip, a menu entry): a
// button to the keyboard and the accessibility layer. Tab reaches it; Space,
// Return and the accessible Press action tap it. `text` is its name and is not drawn.
AbstractButton {
    id: area
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.onPressAction: Press.click(area)
    Keys.onPressed: (event) => Press.key(area, event)
    background: null
}
