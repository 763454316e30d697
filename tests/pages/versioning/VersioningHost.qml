import QtQuick
import QtQuick.Controls
import Pexa

// The update page with the root view's text direction and font.
Control {
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Versioning {}
}
