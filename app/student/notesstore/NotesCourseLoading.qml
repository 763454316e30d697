pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// A course card while the catalogue loads: the name, then three note rows.
Rectangle {
    id: card
    readonly property real w: AppShell.width
    readonly property real pad: w / 110
    objectName: "notesCourseLoading"
    implicitHeight: column.implicitHeight + 2 * pad
    radius: w / 120
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.w / 120
        AppLoading { width: parent.width / 3; height: card.w / 80; radius: 6 }
        Repeater {
            model: 3
            delegate: AppLoading { width: column.width; height: card.w / 36; radius: card.w / 160 }
        }
    }
}
