import QtQuick
import QtQuick.Controls
import Pexa

// An icon-only action of the app bars: a real button, so that keyboard and
// screen-reader users reach it; `text` names the action and is not drawn.
Tappable {
    id: button
    // As AppIcon's; the content item is deferred, so it gets no id to alias.
    property string asset: ""
    property bool vector: false
    property bool mirrorInRtl: false
    property color tint: "transparent"
    property int fit: vector ? Image.PreserveAspectFit : Image.PreserveAspectCrop
    property real inset: 0

    padding: 0
    display: AbstractButton.IconOnly
    focusPolicy: Qt.TabFocus
    Accessible.name: text
    contentItem: AppIcon {
        asset: button.asset
        vector: button.vector
        mirrorInRtl: button.mirrorInRtl
        tint: button.tint
        fit: button.fit
        inset: button.inset
    }
    background: null
}
