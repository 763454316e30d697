import QtQuick
import QtQuick.Controls
import Pexa

// Short notices of AppToast, low in the middle of the window, fading in and out.
Item {
    id: layer
    objectName: "toastLayerView"
    anchors.fill: parent

    Rectangle {
        id: pill
        objectName: "toastPill"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: layer.height / 10
        width: Math.min(label.implicitWidth + 48, layer.width * 0.8)
        height: label.implicitHeight + 24
        radius: height / 2
        color: Theme.text
        opacity: AppToast.visible ? 0.85 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250 } }

        Label {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layer.width * 0.8 - 48)
            text: AppToast.text
            color: Theme.textOnPrimary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
}
