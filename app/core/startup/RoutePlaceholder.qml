import QtQuick
import QtQuick.Controls
import Pexa

// Stands for a route whose page does not exist yet: names the route, and
// leaves by its back arrow, Escape or the system back when a page lies below
// it. Controls given to it (a page's own way out) stand under the name.
Rectangle {
    id: placeholder
    objectName: "routePlaceholder"
    // The route it was built for; Router.current follows later pages.
    property string routeName
    readonly property bool canGoBack: Router.depth > 1
    default property alias actions: actionColumn.data
    focus: true
    color: Theme.background

    function goBack() {
        if (Router.depth > 1)
            Router.back()
    }

    Keys.onEscapePressed: goBack()
    Keys.onBackPressed: goBack()
    Component.onCompleted: {
        routeName = Router.current
        forceActiveFocus()
    }

    Rectangle {
        id: bar
        objectName: "placeholderAppBar"
        width: parent.width
        height: 56
        color: Theme.background
        IconButton {
            objectName: "placeholderBack"
            visible: placeholder.canGoBack
            text: Translation.t("Back")
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            tint: Theme.text
            onClicked: placeholder.goBack()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 24
        Label {
            objectName: "placeholderName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.routeName
            font.pixelSize: 24
        }
        Column {
            id: actionColumn
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
        }
    }
}
