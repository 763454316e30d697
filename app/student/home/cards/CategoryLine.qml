import QtQuick
import QtQuick.Controls
import Pexa

// `categoryNameWidget`: the university icon and the translated second-level name.
Row {
    id: line
    readonly property real w: AppShell.width
    property string name: ""
    property real maxWidth: w / 8
    spacing: w / 400
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: line.w / 110
        height: width
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, width * 2)
        sourceSize.height: Math.max(1, height * 2)
        source: "qrc:/assets/images/fa-solid_university.svg"
    }
    Label {
        width: Math.min(implicitWidth, line.maxWidth)
        text: line.name
        color: Theme.categoryLine
        elide: Text.ElideRight
        font.pixelSize: line.w / 125
        font.family: AppShell.fontFor(line.name)
    }
}
