pragma ComponentBehavior: Bound

import QtQuick
import Pexa

// The overlay layer of the root view: dialogs, the loading overlay and the
// message bar, in that order from below. Everything follows AppOverlay.
Item {
    id: host
    anchors.fill: parent

    Repeater {
        model: AppOverlay.dialogs
        delegate: WindowsDialog {
            required property var modelData
            width: host.width
            height: host.height
            dialogId: modelData.id
            keepOpen: modelData.keepOpen
            // A WindowsDialog names its child by "childSource" (or "child").
            childSource: modelData.view === "WindowsDialog"
                         ? (modelData.properties.childSource || modelData.properties.child || "") : modelData.view
            childProperties: modelData.view === "WindowsDialog" ? (modelData.properties.childProperties || {})
                                                                 : modelData.properties
        }
    }

    LoadingOverlay {
        anchors.fill: parent
        visible: AppOverlay.loading
    }

    MessageBar {
        width: host.width
    }
}
