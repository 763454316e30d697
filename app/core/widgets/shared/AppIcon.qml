import QtQuick
import Pexa

// An asset picture with room around it: vector assets may be tinted and mirrored in right-to-left layout.
Item {
    id: icon
    property string asset: ""
    property bool vector: false
    property bool mirrorInRtl: false
    property color tint: "transparent"
    property int fit: vector ? Image.PreserveAspectFit : Image.PreserveAspectCrop
    property real inset: 0
    implicitWidth: 24
    implicitHeight: 24

    AssetImage {
        anchors.fill: parent
        anchors.margins: icon.inset
        asset: icon.asset
        vector: icon.vector
        mirrorInRtl: icon.mirrorInRtl
        tint: icon.tint
        fit: icon.fit
        mirror: icon.mirrorInRtl && icon.LayoutMirroring.enabled
    }
}
