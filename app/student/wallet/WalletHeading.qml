import QtQuick
import QtQuick.Controls
import Pexa

// A section heading with its icon.
Row {
    id: heading
    property string icon: ""
    property string text: ""
    // As wide as its column, so that a mirrored row starts on the reading side.
    width: parent ? parent.width : implicitWidth
    spacing: 10
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        source: heading.icon !== "" ? "qrc:/" + heading.icon : ""
        sourceSize.width: width
        sourceSize.height: height
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: heading.text
        font.pixelSize: 18
        font.bold: true
        color: Theme.textDark
    }
}
