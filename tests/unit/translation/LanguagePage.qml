pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// A page of translated texts: a title, a description, a row of buttons and
// the language picker.
Page {
    id: page
    objectName: "languagePage"
    readonly property AppController app: Registry.find("AppController") as AppController

    function pick(name) {
        page.app.onPressLangButton(name)
    }

    Column {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 16

        Label {
            objectName: "title"
            width: parent.width
            text: Translation.t("Teachers' Guide")
            font.pixelSize: 28
            font.bold: true
        }
        Label {
            objectName: "description"
            width: parent.width
            wrapMode: Text.WordWrap
            text: Translation.t("Teachers' Guide des")
            font.pixelSize: 18
            color: Theme.hint
        }
        Row {
            objectName: "buttons"
            width: parent.width
            spacing: 12
            Button { text: Translation.t("See All") }
            Button { text: Translation.t("Create New Account") }
            Button { text: Translation.t("Cancel") }
        }
        Label {
            width: parent.width
            text: Translation.t("Choose your language")
            font.pixelSize: 18
        }
        Row {
            width: parent.width
            spacing: 12
            Repeater {
                model: page.app.languageNames
                delegate: Button {
                    required property string modelData
                    text: modelData
                    onClicked: page.pick(modelData)
                }
            }
        }
        Label {
            width: parent.width
            text: Translation.t("Your account has been used by another user or deleted, Please contact with the administration")
            wrapMode: Text.WordWrap
            font.pixelSize: 16
        }
    }
}
