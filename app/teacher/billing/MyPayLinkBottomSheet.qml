import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The teacher's pay link: the link on one line and "Share", which hands it to
// the share layer with the teacher's name as the subject and closes the sheet.
Rectangle {
    id: sheet
    objectName: "myPayLinkSheet"
    property int dialogId: 0
    readonly property real w: AppShell.width
    readonly property MyDrawerController account: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var profile: account ? account.shortProfile : ({})
    readonly property bool ready: !!profile.id
    readonly property string link: ready ? DynamicLinks.payToTeacher(profile.id) : ""
    width: w / 1.53
    height: column.implicitHeight + 2 * w / 80
    radius: 16
    color: Theme.background

    function share() {
        if (!sheet.ready)
            return
        Share.share(sheet.link, "Pay to Teacher :" + (profile.first_name || "") + " " + (profile.last_name || ""))
        AppOverlay.close(sheet.dialogId)
    }

    Column {
        id: column
        x: sheet.w / 80
        y: sheet.w / 80
        width: sheet.width - 2 * x
        spacing: sheet.w / 100
        Label {
            objectName: "payLinkTitle"
            width: parent.width
            text: Translation.t("My Pay link")
            font.pixelSize: sheet.w / 70
            font.bold: true
            color: Theme.text
        }
        Label {
            objectName: "payLinkText"
            width: parent.width
            // A link reads left to right in both languages.
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            text: sheet.link
            color: Theme.muted
            font.pixelSize: sheet.w / 100
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        // The share picture before "Share", left to right in both languages.
        ExportButton {
            objectName: "payLinkShare"
            anchors.horizontalCenter: parent.horizontalCenter
            width: sheet.w / 8
            height: sheet.w / 36
            radius: 10
            label: Translation.t("Share")
            enabled: sheet.ready
            opacity: enabled ? 1 : 0.5
            onPressedAction: sheet.share()
        }
    }
}
