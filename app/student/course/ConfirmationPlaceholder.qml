pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa

// Stands for the checkout page: names the route and lists its arguments.
Rectangle {
    id: root
    objectName: "confirmationPlaceholder"
    readonly property var args: Router.arguments
    color: Theme.background

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 8
        Label {
            objectName: "placeholderName"
            text: Router.current
            font.pixelSize: 24
        }
        Repeater {
            model: Object.keys(root.args)
            delegate: Label {
                required property string modelData
                text: modelData + ": " + root.args[modelData]
            }
        }
        Button {
            text: Translation.t("Cancel")
            onClicked: Router.back()
        }
    }
}
