import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Pexa
import Pexa.Teacher.Quiz

// The question's picture in a dotted frame: without one a tap picks a file;
// with one a tap anywhere removes it at once.
Tappable {
    id: zone
    objectName: "questionImageZone"
    property QuizzTeacherController controller: null
    readonly property bool hasImage: controller ? controller.hasImage : false
    readonly property string imageName: controller ? controller.imageName : ""
    signal tapped()

    implicitHeight: 96
    text: hasImage ? Translation.t("Delete") + " " + imageName : Translation.t("Uploade question Img")
    onClicked: zone.tapped()

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: zone.activeFocus ? Theme.brand : Theme.fieldBorder
            strokeWidth: zone.activeFocus ? 2 : 1.5
            strokeStyle: ShapePath.DashLine
            dashPattern: [3, 3]
            fillColor: "transparent"
            startX: 0; startY: 0
            PathLine { x: zone.width; y: 0 }
            PathLine { x: zone.width; y: zone.height }
            PathLine { x: 0; y: zone.height }
            PathLine { x: 0; y: 0 }
        }
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8
        AppIcon {
            objectName: zone.hasImage ? "removeImageIcon" : "attachImageIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            asset: zone.hasImage ? "assets/images/deletefile.svg" : "assets/images/attachImg.svg"
            vector: true
        }
        Label {
            objectName: "imageZoneText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: zone.hasImage ? zone.imageName : Translation.t("Uploade question Img")
            font.family: zone.hasImage ? AppShell.fontFor(text) : AppShell.fontFamily
            font.pixelSize: 15
            color: zone.hasImage ? Theme.hint : Theme.brand
            elide: Text.ElideMiddle
            maximumLineCount: 1
        }
    }
}
