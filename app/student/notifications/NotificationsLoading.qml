pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The placeholder rows while the notifications load.
Column {
    id: view
    padding: 24
    spacing: 12
    Repeater {
        model: 6
        delegate: AppLoading {
            width: view.width - 48
            height: 84
            radius: 12
        }
    }
}
