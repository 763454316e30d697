import QtQuick
import Pexa
import Pexa.Account

// The last question; the sheet stays open until the deletion is accepted.
SettingsPanel {
    id: sheet
    objectName: "deleteAccountConfSheet"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    title: Translation.t("Are You Sure delete Your account")
    text: Translation.t("If you delete your account, you will lose your courses and all your information forever")

    DialogButton {
        objectName: "yesButton"
        width: parent.width
        text: Translation.t("Yes")
        tint: Theme.failure
        onClicked: sheet.drawer.confirmDeletion(sheet.dialogId)
    }
    DialogButton {
        objectName: "dismissButton"
        width: parent.width
        text: Translation.t("Dismiss")
        tint: Theme.failure
        outlined: true
        onClicked: AppOverlay.close(sheet.dialogId)
    }
}
