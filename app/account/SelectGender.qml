pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// The gender picker: "Male" (1) and "Female" (2); a choice closes it.
Rectangle {
    id: card
    objectName: "selectGender"
    property int dialogId: 0
    readonly property ProfileController profile: Registry.find("ProfileController") as ProfileController
    readonly property real w: AppShell.width
    width: Math.min(w * 2 / 3, 560)
    height: column.height + 48
    radius: 16
    border.width: 1
    border.color: Theme.cardBorder
    color: Theme.background

    Column {
        id: column
        y: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        spacing: 14
        Label {
            width: parent.width
            text: Translation.t("Select Your Gender")
            font.pixelSize: 18
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        Repeater {
            model: [{ value: 1, key: "Male" }, { value: 2, key: "Female" }]
            delegate: Tappable {
                id: option
                required property var modelData
                readonly property bool chosen: card.profile && card.profile.gender === modelData.value
                objectName: "gender" + modelData.key
                width: column.width
                height: 52
                text: Translation.t(modelData.key)
                onClicked: card.profile.chooseGender(card.dialogId, modelData.value)
                background: Rectangle {
                    radius: 12
                    color: Theme.background
                    border.width: 1
                    border.color: option.chosen ? Theme.text : Theme.menuBorder
                }
                contentItem: Row {
                    leftPadding: 14
                    spacing: 12
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        radius: 11
                        color: "transparent"
                        border.width: option.chosen ? 6 : 1.5
                        border.color: option.chosen ? Theme.text : Theme.muted
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.text
                        font.pixelSize: 16
                        color: option.chosen ? Theme.text : Theme.muted
                    }
                }
            }
        }
    }
}
