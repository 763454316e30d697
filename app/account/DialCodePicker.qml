pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Account

// A country dial-code picker in front of a phone field: shows `code` and
// offers the bundled countries, searchable by name or code.
Tappable {
    id: picker
    objectName: "dialCodePicker"
    property string code: "+965"
    signal picked(string code)

    text: code === "" ? "+965" : code
    Accessible.name: Translation.t("Country code") + " " + text
    implicitWidth: contentItem.implicitWidth + 28
    padding: 0
    contentItem: Label {
        objectName: "dialCodeLabel"
        // The mark keeps the "+" in front in a right-to-left page.
        text: "\u200E" + picker.text + " \u25BE"
        font.pixelSize: 15
        color: Theme.textDark
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: null
    onClicked: {
        search.text = ""
        menu.open()
        search.forceActiveFocus()
    }

    Popup {
        id: menu
        objectName: "dialCodeMenu"
        y: picker.height
        width: 300
        height: 360
        padding: 6
        font.family: AppShell.fontFamily
        background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.menuBorder }
        Column {
            anchors.fill: parent
            spacing: 4
            TextField {
                id: search
                objectName: "dialCodeSearch"
                width: parent.width
                placeholderText: Translation.t("Search ...")
                Accessible.name: placeholderText
                font.pixelSize: 14
            }
            ListView {
                objectName: "dialCodeList"
                width: parent.width
                height: parent.height - search.height - parent.spacing
                clip: true
                model: DialCodes.search(search.text)
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: ItemDelegate {
                    id: country
                    Accessible.onPressAction: Press.click(country)
                    Keys.onPressed: (event) => Press.key(country, event)
                    // Reached by Tab; a click leaves the focus where it is.
                    focusPolicy: Qt.TabFocus
                    required property var modelData
                    width: ListView.view.width
                    height: 40
                    text: String(modelData.name) + "  " + String(modelData.code)
                    font.pixelSize: 14
                    highlighted: String(modelData.code) === picker.text
                    onClicked: {
                        menu.close()
                        picker.code = String(country.modelData.code)
                        picker.picked(picker.code)
                    }
                }
            }
        }
    }
}
