import QtQuick
import QtQuick.Controls
import Pexa

// The overlay layer over a plain page, as the root view stacks them: the
// shell's direction and font, the page, then the dialogs, the loading overlay
// and the message bar (PageHarness::showPage).
Control {
    id: host
    // The page's file.
    property url pageSource
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }
        Loader {
            objectName: "pageLoader"
            anchors.fill: parent
            source: host.pageSource
        }
        OverlayHost {}
    }
}
