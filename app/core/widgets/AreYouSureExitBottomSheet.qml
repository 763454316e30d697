import QtQuick
import QtQuick.Controls
import Pexa

// "Yes" closes the sheet and ends the program; "No" closes it.
ConfirmCard {
    objectName: "exitSheet"
    title: Translation.t("Exit")
    question: Translation.t("Are you sure you want to exit?")
    primaryText: Translation.t("Yes")
    primaryAction: "exit"
    quitOnPrimary: true
    primaryTint: Theme.primary
    secondaryText: Translation.t("No")
    secondaryTint: Theme.icon
}
