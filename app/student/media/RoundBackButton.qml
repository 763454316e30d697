import QtQuick
import QtQuick.Controls
import Pexa

// The media pages' round back button over their content.
Tappable {
    id: button
    property real diameter: 40
    property real arrowSize: 18
    property color fill: Theme.mediaWhite
    property bool bordered: true

    objectName: "backButton"
    text: Translation.t("Return")
    Accessible.name: text
    width: diameter
    height: diameter
    padding: 0
    focusPolicy: Qt.TabFocus
    background: Rectangle {
        radius: width / 2
        color: button.fill
        border.width: button.bordered ? 1 : 0
        border.color: Theme.roundButtonBorder
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            width: button.arrowSize
            height: button.arrowSize
            asset: "assets/images/arrow-left.svg"
            vector: true
            mirrorInRtl: true
            tint: Theme.text
        }
    }
}
