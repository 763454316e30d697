import QtQuick
import QtQuick.Controls
import Pexa

// The empty state of a list: picture, title, message and an optional button.
Item {
    id: view
    readonly property real w: AppShell.width
    property string image: ""
    property string title: ""
    property string message: ""
    property string buttonLabel: ""
    property bool hideButton: false
    signal buttonPressed()
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.w / 8.5
            height: width
            asset: view.image
            vector: view.image.endsWith(".svg")
        }
        Item { width: 1; height: view.w / 85.3 }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.title
            color: Theme.textDark
            font.weight: Font.Bold
            font.pixelSize: view.w / 64
            font.letterSpacing: Constans.getLetterSpacing(0.28)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: view.w / 128 }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.message
            color: Theme.textDark
            font.pixelSize: view.w / 80
            font.letterSpacing: Constans.getLetterSpacing(0.27)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: view.w / 64 }
        AppButton {
            objectName: "noItemsButton"
            visible: !view.hideButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.w / 7.5
            height: view.w / 36.5
            label: view.buttonLabel
            labelWeight: Font.Medium
            labelSize: view.w / 71.1
            onPressedAction: view.buttonPressed()
        }
    }
}
