import QtQuick

// One asset picture, drawn at twice its size: vector assets may be tinted and
// mirrored in right-to-left layout. AppIcon frames it; a list's buttons use it bare.
Image {
    id: picture
    property string asset: ""
    property bool vector: false
    property bool mirrorInRtl: false
    property color tint: "transparent"
    property int fit: vector ? Image.PreserveAspectFit : Image.PreserveAspectCrop
    readonly property bool tinted: vector && tint.a > 0
    fillMode: fit
    smooth: true
    sourceSize.width: Math.max(1, width * 2)
    sourceSize.height: Math.max(1, height * 2)
    source: asset === "" ? ""
          : tinted ? "image://tinted/" + tint.toString().substring(1) + "/" + asset
          : "qrc:/" + asset
    mirror: mirrorInRtl && LayoutMirroring.enabled
}
