import QtQuick
import QtQuick.Controls
import Pexa

// "Delete" runs the caller's action (AppOverlay.actionTriggered "delete") and
// closes at once; "Cancel" closes.
ConfirmCard {
    id: card
    objectName: "deleteConformation"
    title: Translation.t("Delete")
    primaryText: Translation.t("Delete")
    primaryAction: "delete"
    secondaryText: Translation.t("Cancel")
    secondaryOutlined: true
}
