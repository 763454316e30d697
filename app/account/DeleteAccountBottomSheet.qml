import QtQuick
import Pexa
import Pexa.Account

// Asks before deleting while the server says whether the account may go;
// "OK" does nothing until that answer is in.
SettingsPanel {
    id: sheet
    objectName: "deleteAccountSheet"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    title: Translation.t("Delete My account")
    text: Translation.t("Are You Sure You Want delete your account")

    // The check starts once the sheet has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: if (sheet.drawer) sheet.drawer.startDeleteCheck()
    }

    DialogButton {
        objectName: "okButton"
        width: parent.width
        text: Translation.t("OK")
        tint: Theme.failure
        onClicked: {
            if (!sheet.drawer || sheet.drawer.loading)
                return
            if (sheet.drawer.canDelete) {
                AppOverlay.close(sheet.dialogId)
                AppOverlay.openDialog("WindowsDialog", { child: "qrc:/qt/qml/Pexa/Account/DeleteAccountBottomSheetConf" })
            } else {
                AppOverlay.openDialog("WindowsDialog", { child: "qrc:/qt/qml/Pexa/Account/CannotDeleteAccountBottomSheet",
                                                         childProperties: { beneathId: sheet.dialogId } })
            }
        }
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
