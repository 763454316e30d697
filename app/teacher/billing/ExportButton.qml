import QtQuick
import QtQuick.Controls
import Pexa

// "Export to Excel" (or another label) with the share picture before it, left to right in both languages.
AppButton {
    id: button
    readonly property real size: AppShell.width
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    width: size / 7
    height: size / 32
    radius: height / 2
    label: Translation.t("Export to Excel")
    labelSize: size / 100
    iconSource: "qrc:/assets/images/sharelink.svg"
}
