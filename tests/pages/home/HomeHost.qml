import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home

// The student home with the root view's text direction, font and overlay layer.
Control {
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        HomePage { objectName: "hostedHome"; anchors.fill: parent }
        OverlayHost {}
    }
}
