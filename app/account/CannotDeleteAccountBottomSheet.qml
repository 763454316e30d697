import QtQuick
import Pexa

// Payments are still due; "OK" closes this sheet and the deletion sheet beneath.
SettingsPanel {
    id: sheet
    objectName: "cannotDeleteSheet"
    property int beneathId: 0
    image: "assets/images/delete_account.svg"
    title: Translation.t("You cannot delete your account")
    text: Translation.t("You cannot delete your account until you have completed the payments due")

    DialogButton {
        objectName: "okButton"
        width: parent.width
        text: Translation.t("OK")
        tint: Theme.failure
        outlined: true
        onClicked: {
            AppOverlay.close(sheet.dialogId)
            AppOverlay.close(sheet.beneathId)
        }
    }
}
