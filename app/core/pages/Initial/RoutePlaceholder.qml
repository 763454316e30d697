import QtQuick
import QtQuick.Controls
import Pexa

// Holds a route whose page comes with a later feature: names the route.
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
