import QtQuick
import QtQuick.Controls
import Pexa

// "checkout failed" with its message; a tap closes it. Stands until the
// checkout subsystem's dialog (with its animation) replaces it.
Rectangle {
    id: card
    objectName: "selectMethodAlertDialog"
    readonly property real w: Window.width > 0 ? Window.width : 1280
    property int dialogId: 0
    property string message: ""

    width: w / 3
    height: column.implicitHeight + 48
    radius: 30
    color: Theme.background
    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.w / 20
            height: width
            asset: "assets/images/error.svg"
            vector: true
        }
        Label {
            width: parent.width
            text: Translation.t("checkout failed")
            font.bold: true
            font.pixelSize: card.w / 70
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
        }
        Label {
            objectName: "selectMethodMessage"
            width: parent.width
            text: card.message
            wrapMode: Text.WordWrap
            font.pixelSize: card.w / 91
            horizontalAlignment: Text.AlignHCenter
            color: Theme.hint
        }
    }
    TapHandler { onTapped: AppOverlay.backStep() }
}
