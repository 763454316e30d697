pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// The language drop-down of the sign-in pages: the label follows the UI
// language, the menu offers `languages` with `selectedIndex` as its current row.
Tappable {
    id: button
    objectName: "languageButton"
    property var languages: []
    property int selectedIndex: 0
    signal changed(string name)

    text: AppShell.language === "en" ? "EN" : "AR"
    Accessible.name: Translation.t("Language") + " " + text
    implicitWidth: contentItem.implicitWidth + 16
    implicitHeight: 40
    padding: 0
    contentItem: Row {
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                asset: "assets/images/language.svg"
                vector: true
                width: 22
                height: 22
            }
            Label {
                objectName: "languageLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.pixelSize: 16
                font.bold: true
                color: Theme.textDark
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25BE"
                font.pixelSize: 16
                color: Theme.textDark
            }
    }
    background: null
    onClicked: menu.open()

    Popup {
        id: menu
        objectName: "languageMenu"
        y: button.height
        x: button.width - width
        width: 160
        height: Math.min(list.contentHeight, 4 * 48) + 2 * padding
        padding: 4
        font.family: AppShell.fontFamily
        background: Rectangle { radius: 8; color: Theme.background; border.color: Theme.menuBorder }
        ListView {
            id: list
            anchors.fill: parent
            clip: true
            model: button.languages
            currentIndex: button.selectedIndex
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: ItemDelegate {
                id: row2
                Accessible.onPressAction: Press.click(row2)
                Keys.onPressed: (event) => Press.key(row2, event)
                // Reached by Tab; a click leaves the focus where it is.
                focusPolicy: Qt.TabFocus
                required property string modelData
                required property int index
                width: ListView.view.width
                height: 48
                text: modelData
                highlighted: index === button.selectedIndex
                contentItem: Label {
                    text: row2.modelData
                    font.family: AppShell.arabicFontFamily
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                Rectangle {
                    visible: row2.modelData === "English"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.fieldBorder
                }
                onClicked: {
                    menu.close()
                    button.changed(modelData)
                }
            }
        }
    }
}
