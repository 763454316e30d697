import QtQuick
import QtQuick.Controls
import Pexa

// A section heading with its icon.
Row {
    property string icon: ""
    property string text: ""
    spacing: 10
    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        source: parent.icon !== "" ? "qrc:/" + parent.icon : ""
        sourceSize.width: width
        sourceSize.height: height
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        font.pixelSize: 18
        font.bold: true
        color: Theme.textDark
    }
}
