pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa

// A single-choice field whose menu has a search field at its top.
Item {
    id: field
    readonly property real w: AppShell.width
    property bool valid: true
    property var itemLabel: function (item) { return String(item) }
    property var items: []
    property var selectedItem: null
    property string hint: ""
    signal changed(var item)

    // The caller's labelling function, called through a local: qmllint cannot
    // type a function held in a var property.
    function labelOf(item) {
        const label = field.itemLabel
        return String(label(item))
    }

    readonly property var labels: {
        const out = []
        const list = field.items || []
        for (let i = 0; i < list.length; ++i)
            out.push(field.labelOf(list[i]))
        return out
    }
    readonly property var shownIndexes: SearchFilter.matches(labels, search.text)
    readonly property alias opened: menu.visible

    width: parent ? parent.width : w
    implicitHeight: w / 28

    Rectangle {
        objectName: "dropdownField"
        anchors.fill: parent
        radius: 15
        color: Theme.background
        border.width: 1
        border.color: field.valid ? Theme.fieldBorder : Theme.error
        Accessible.role: Accessible.ComboBox
        Accessible.name: field.hint
        Accessible.description: selectedText.text
        Accessible.onPressAction: { search.text = ""; menu.open() }
        Label {
            id: selectedText
            objectName: "selectedText"
            anchors.left: parent.left
            anchors.leftMargin: field.w / 80
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            text: field.selectedItem === null || field.selectedItem === undefined
                  ? field.hint : field.labelOf(field.selectedItem)
            color: Theme.muted
            font.pixelSize: field.w / 71.1
        }
        Text {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: field.w / 80
            anchors.verticalCenter: parent.verticalCenter
            text: "\u25BE"
            color: Theme.muted
            font.pixelSize: field.w / 50
        }
        TapHandler { onTapped: { search.text = ""; menu.open() } }
    }
    Popup {
        id: menu
        objectName: "dropdownMenu"
        y: field.height
        width: field.width
        height: Math.min(350, search.height + list.contentHeight + 2 * padding)
        padding: 6
        // A popup takes no font from the page below it.
        font.family: AppShell.fontFamily
        background: Rectangle { radius: 10; color: Theme.background; border.color: Theme.menuBorder }
        // The popup's own content item holds the column: a deferred contentItem
        // could not hold the ids below.
        Column {
            width: parent.width
            spacing: 4
            TextField {
                id: search
                objectName: "dropdownSearch"
                width: parent.width
                placeholderText: Translation.t("Search ...")
                Accessible.name: placeholderText
                font.pixelSize: field.w / 80
            }
            ListView {
                id: list
                objectName: "dropdownList"
                width: parent.width
                height: menu.height - search.height - 2 * menu.padding - parent.spacing
                clip: true
                model: field.shownIndexes
                delegate: ItemDelegate {
                    id: entry
                    Accessible.onPressAction: Press.click(entry)
                    Keys.onPressed: (event) => Press.key(entry, event)
                    // Reached by Tab; a click leaves the focus where it is.
                    focusPolicy: Qt.TabFocus
                    required property var modelData
                    width: ListView.view.width
                    text: field.labels[modelData]
                    font.pixelSize: field.w / 80
                    onClicked: {
                        menu.close()
                        field.changed(field.items[modelData])
                    }
                }
            }
        }
    }
}
