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

    // 24 × 24 as an AppIcon, the inset being the padding around the picture.
    implicitWidth: 24
    implicitHeight: 24
    padding: inset
    display: AbstractButton.IconOnly
    focusPolicy: Qt.TabFocus
    Accessible.name: text
    // The picture itself as the content, one item: lists show a button per row.
    contentItem: AssetImage {
        asset: button.asset
        vector: button.vector
        mirrorInRtl: button.mirrorInRtl
        tint: button.tint
        fit: button.fit
        mirror: button.mirrorInRtl && button.LayoutMirroring.enabled
    }
    background: null
}
