import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.NotesStore

// A package of notes in one row: picture and name (both open it), the price
// line under the name, and the circular selector while it is not bought.
// The card only reports taps; its creator decides what they do.
Rectangle {
    id: card
    objectName: "notesPackageCard"
    readonly property real w: AppShell.width
    readonly property real pad: w / 110
    property var notesPackage: ({})
    readonly property string name: Translation.name(notesPackage.name)

    signal tap()
    signal select()

    implicitWidth: w / 2.2
    implicitHeight: row.implicitHeight + 2 * pad
    radius: w / 120
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    border.width: 1

    RowLayout {
        id: row
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.w / 110

        AbstractButton {
            id: opener
            objectName: "openNotesPackage"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitContentHeight
            text: card.name
            Accessible.name: text
            focusPolicy: Qt.TabFocus
            padding: 0
            Accessible.onPressAction: Press.click(opener)
            Keys.onPressed: (event) => Press.key(opener, event)
            onClicked: card.tap()
            background: null
            contentItem: RowLayout {
                spacing: card.w / 110
                AppImage {
                    objectName: "packageImage"
                    Layout.preferredWidth: card.w / 11
                    Layout.preferredHeight: card.w / 20
                    source: card.notesPackage.image || ""
                    radius: card.w / 160
                }
                Column {
                    Layout.fillWidth: true
                    spacing: card.w / 200
                    Label {
                        objectName: "packageName"
                        width: parent.width
                        text: card.name
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppShell.fontFor(card.name)
                        font.pixelSize: card.w / 95
                        font.weight: Font.Bold
                        color: Theme.textDark
                    }
                    Row {
                        objectName: "packagePriceLine"
                        width: parent.width
                        spacing: card.w / 200
                        DiscountLine {
                            objectName: "packageDiscount"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: NotesCardRules.packageShowsDiscount(card.notesPackage)
                            oldPrice: NotesCardRules.packageOldPrice(card.notesPackage)
                            percent: NotesCardRules.discountText(card.notesPackage)
                        }
                        PriceChip {
                            objectName: "packagePill"
                            anchors.verticalCenter: parent.verticalCenter
                            kind: NotesCardRules.packagePill(card.notesPackage)
                            price: NotesCardRules.packagePillAmount(card.notesPackage)
                        }
                    }
                }
            }
        }

        AbstractButton {
            id: selector
            objectName: "packageSelector"
            readonly property bool on: NotesCardRules.selectorOn(card.notesPackage)
            visible: NotesCardRules.showsSelector(card.notesPackage)
            Layout.preferredWidth: card.w / 60
            Layout.preferredHeight: card.w / 60
            text: card.name
            Accessible.role: Accessible.CheckBox
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: on
            focusPolicy: Qt.TabFocus
            padding: 0
            Accessible.onPressAction: Press.click(selector)
            Keys.onPressed: (event) => Press.key(selector, event)
            onClicked: card.select()
            contentItem: Item {}
            background: Rectangle {
                radius: width / 2
                color: Theme.background
                border.width: selector.on ? selector.width / 4 : Math.max(1, selector.width / 14)
                border.color: selector.on ? Theme.packageSelectorOn : Theme.packageSelectorOff
            }
        }
    }
}
