import QtQuick
import QtQuick.Controls
import Pexa

// The refund's result; "OK" also leaves the page the refund began on.
Rectangle {
    id: popUp
    objectName: "withdrawPopUp"
    property int dialogId: 0
    property string message: ""
    readonly property real w: AppShell.width
    width: Math.max(320, w / 3.4)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18
        Label {
            objectName: "withdrawMessage"
            width: parent.width
            text: popUp.message
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.textDark
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppButton {
            objectName: "withdrawOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 42
            label: Translation.t("OK")
            labelSize: 15
            onClicked: {
                AppOverlay.close(popUp.dialogId)
                Router.back()
            }
        }
    }
}
