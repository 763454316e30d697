import QtQuick
import Pexa

// The thin divider inside a cart card.
Rectangle {
    width: parent ? parent.width : 100
    implicitHeight: 1
    color: Theme.cardBorder
}
