import QtQuick
import Pexa
import Pexa.Account

// Asks before signing out; "OK" ends at the splash page whatever the server says.
SettingsPanel {
    id: sheet
    objectName: "logoutSheet"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    title: Translation.t("Logout")
    text: Translation.t("Are You Sure You Want To Log Out")

    DialogButton {
        objectName: "okButton"
        width: parent.width
        text: Translation.t("OK")
        tint: Theme.failure
        onClicked: {
            AppOverlay.close(sheet.dialogId)
            sheet.drawer.confirmLogout()
        }
    }
    DialogButton {
        objectName: "dismissButton"
        width: parent.width
        text: Translation.t("Dismmiss")
        tint: Theme.failure
        outlined: true
        onClicked: AppOverlay.close(sheet.dialogId)
    }
}
