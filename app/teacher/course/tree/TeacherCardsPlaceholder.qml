pragma ComponentBehavior: Bound
import QtQuick
import Pexa

// Two card-sized placeholders while a list of teacher cards loads.
Column {
    id: placeholders
    property real cardHeight: 100
    spacing: AppShell.width / 160
    Repeater {
        model: 2
        AppLoading {
            width: placeholders.width
            height: placeholders.cardHeight - placeholders.spacing
            radius: 20
        }
    }
}
