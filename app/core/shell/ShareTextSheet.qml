import QtQuick
import QtQuick.Controls
import Pexa

// The text to share, selectable, with "Copy": the desktop has no share sheet.
Rectangle {
    id: sheet
    objectName: "shareTextSheet"
    property int dialogId: 0
    property string text: ""
    property string subject: ""
    readonly property real w: AppShell.width

    width: Math.min(w * 0.5, 560)
    height: column.implicitHeight + 40
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Translation.t("Share")
            font.bold: true
            font.pixelSize: 18
            color: Theme.textDark
        }
        Label {
            objectName: "shareSubject"
            visible: sheet.subject !== ""
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: sheet.subject
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: Theme.textDark
        }
        TextArea {
            objectName: "shareText"
            width: parent.width
            text: sheet.text
            readOnly: true
            selectByMouse: true
            wrapMode: Text.Wrap
            font.pixelSize: 15
            Accessible.name: Translation.t("Share")
        }
        Button {
            id: shareCopy
            Accessible.onPressAction: Press.click(shareCopy)
            Keys.onPressed: (event) => Press.key(shareCopy, event)
            objectName: "shareCopy"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Translation.t("Copy")
            onClicked: {
                if (Share.shareText(sheet.text) === Share.Copied)
                    AppToast.show(Translation.t("Copied"))
                AppOverlay.close(sheet.dialogId)
            }
        }
    }
}
