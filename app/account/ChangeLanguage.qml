pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// English or Arabic; the choice is stored and switched, then the server told.
SettingsPanel {
    id: dialog
    objectName: "changeLanguage"
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    // 1 English, 2 Arabic; Arabic unless "en" is stored.
    property int selection: 0
    title: Translation.t("Language")
    text: Translation.t("Choose your language")

    Component.onCompleted: selection = Constans.getLanguage() === "en" ? 1 : 2

    component Option: ItemDelegate {
        id: option
        Accessible.onPressAction: Press.click(option)
        Keys.onPressed: (event) => Press.key(option, event)
        property bool selected: false
        property string fontFamily: AppShell.fontFamily
        width: parent ? parent.width : 0
        height: 52
        Accessible.name: text
        Accessible.checked: selected
        background: Rectangle {
            radius: 10
            color: Theme.background
            border.color: option.selected ? Theme.textDark : Theme.cardBorder
            border.width: option.selected ? 1.5 : 1
        }
        contentItem: Row {
            spacing: 12
            Rectangle {
                objectName: "ring"
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: "transparent"
                border.color: option.selected ? Theme.brand : Theme.fieldBorder
                border.width: option.selected ? 6 : 1.5
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: option.text
                font.family: option.fontFamily
                font.pixelSize: 16
                color: option.selected ? Theme.textDark : Theme.muted
            }
        }
    }

    Option {
        objectName: "englishOption"
        text: "English"
        fontFamily: AppShell.latinFontFamily
        selected: dialog.selection === 1
        onClicked: {
            dialog.selection = 1
            if (dialog.drawer)
                dialog.drawer.chooseLanguage(dialog.dialogId, "en")
        }
    }
    Option {
        objectName: "arabicOption"
        text: "العربية"
        fontFamily: AppShell.arabicFontFamily
        selected: dialog.selection === 2
        onClicked: {
            dialog.selection = 2
            if (dialog.drawer)
                dialog.drawer.chooseLanguage(dialog.dialogId, "ar")
        }
    }
}
