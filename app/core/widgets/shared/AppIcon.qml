import QtQuick
import Pexa

// An asset picture: vector assets may be tinted and mirrored in right-to-left layout.
Item {
    id: icon
    property string asset: ""
    property bool vector: false
    property bool mirrorInRtl: false
    property color tint: "transparent"
    property int fit: vector ? Image.PreserveAspectFit : Image.PreserveAspectCrop
    property real inset: 0
    readonly property bool tinted: vector && tint.a > 0
    implicitWidth: 24
    implicitHeight: 24

    Image {
        anchors.fill: parent
        anchors.margins: icon.inset
        fillMode: icon.fit
        smooth: true
        sourceSize.width: Math.max(1, width * 2)
        sourceSize.height: Math.max(1, height * 2)
        source: icon.asset === "" ? ""
              : icon.tinted ? "image://tinted/" + icon.tint.toString().substring(1) + "/" + icon.asset
              : "qrc:/" + icon.asset
        mirror: icon.mirrorInRtl && icon.LayoutMirroring.enabled
    }
}
