import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The level selection with the root view's text direction and font.
Control {
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: InitialSettings {}
}
