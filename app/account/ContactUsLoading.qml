pragma ComponentBehavior: Bound

import QtQuick
import Pexa.Account

// The contact rows' placeholders, the last in its location form.
Column {
    id: view
    spacing: 14
    Repeater {
        model: ["assets/images/mail.svg", "assets/images/web.svg", "assets/images/whats.svg",
                "assets/images/whats.svg", "assets/images/whats.svg"]
        delegate: SettingItemLoading {
            required property string modelData
            width: view.width
            icon: modelData
        }
    }
    SettingItemLoading {
        width: view.width
        icon: "assets/images/map.svg"
        fromLocation: true
    }
}
