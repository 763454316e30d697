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
            // A dialog of a page ("pageDepth") waits hidden while a page is pushed over that one.
            visible: !(modelData.properties.pageDepth > 0) || modelData.properties.pageDepth === Router.depth
            // "child" or "childSource": a view of core/widgets by name, or a full address without ".qml".
            childSource: modelData.view === "WindowsDialog"
                         ? (modelData.properties.child || modelData.properties.childSource || "") : modelData.view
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
