import QtQuick
import QtQuick.Controls
import Pexa

// An icon-only action of the app bars: a real button, so that keyboard and
// screen-reader users reach it; `text` names the action and is not drawn.
AbstractButton {
    id: button
    property alias asset: icon.asset
    property alias vector: icon.vector
    property alias mirrorInRtl: icon.mirrorInRtl
    property alias tint: icon.tint
    property alias fit: icon.fit
    property alias inset: icon.inset

    padding: 0
    display: AbstractButton.IconOnly
    focusPolicy: Qt.TabFocus
    Accessible.name: text
    contentItem: AppIcon { id: icon }
    background: null
}
