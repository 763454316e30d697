import QtQuick
import QtQuick.Controls
import Pexa

// Stands for a route whose page does not exist yet: names the route.
Rectangle {
    objectName: "routePlaceholder"
    readonly property string routeName: Router.current
    color: Theme.background
    Label {
        objectName: "placeholderName"
        anchors.centerIn: parent
        text: parent.routeName
        font.pixelSize: 24
    }
}
