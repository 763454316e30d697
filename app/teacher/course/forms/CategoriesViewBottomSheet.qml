pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course

// One choice of a form (institute, specialty, course or room): its title, then
// one bordered row per entry; a tap writes the choice and closes the sheet.
Rectangle {
    id: sheet
    objectName: "categoriesSheet"
    property int dialogId: 0
    property int type: CategoriesSheetState.Institute
    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property bool rooms: type === CategoriesSheetState.Room
    // The same state for its list model, which has no QML type.
    readonly property var rowsSource: choices

    width: Math.min(w * 0.6, 760)
    height: Math.min(windowHeight * 0.7, title.height + list.contentHeight + 64)
    radius: 16
    color: Theme.background

    CategoriesSheetState {
        id: choices
        type: sheet.type
        onChosen: AppOverlay.close(sheet.dialogId)
    }

    Label {
        id: title
        objectName: "categoriesTitle"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 20
        width: parent.width - 40
        horizontalAlignment: Text.AlignLeft
        text: choices.title
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Theme.textDark
    }

    ListView {
        id: list
        objectName: "categoriesList"
        anchors.top: title.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.left: parent.left
        anchors.leftMargin: 20
        width: parent.width - 40
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: sheet.rowsSource.rows

        delegate: Tappable {
            id: row
            objectName: "categoryRow"
            required property int index
            required property string name
            required property var capacity
            required property var description
            readonly property string capacityText: row.capacity === null || row.capacity === undefined ? "" : String(row.capacity)
            readonly property string descriptionText: row.description === null || row.description === undefined ? "" : String(row.description)
            width: list.width
            height: content.height + 24
            text: sheet.rooms ? row.name + " " + row.capacityText : row.name
            onClicked: choices.choose(row.index)

            background: Rectangle {
                radius: 10
                color: Theme.background
                border.width: row.activeFocus ? 2 : 1
                border.color: row.activeFocus ? Theme.brand : Theme.cardBorder
            }

            Column {
                id: content
                x: 14
                y: 12
                width: row.width - 28
                spacing: 6

                Label {
                    objectName: "categoryName"
                    visible: !sheet.rooms
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: row.name
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.family: AppShell.fontFor(row.name)
                    color: Theme.text
                }
                // A room reads name at the left and capacity at the right in both languages.
                Item {
                    visible: sheet.rooms
                    width: parent.width
                    height: visible ? Math.max(roomName.height, roomCapacity.height) : 0
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    Label {
                        id: roomName
                        objectName: "roomName"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - roomCapacity.width - 12
                        horizontalAlignment: Text.AlignLeft
                        text: row.name
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.family: AppShell.fontFor(row.name)
                        color: Theme.text
                    }
                    Label {
                        id: roomCapacity
                        objectName: "roomCapacity"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.capacityText
                        font.pixelSize: 16
                        font.family: AppShell.latinFontFamily
                        color: Theme.textDark
                    }
                }
                Label {
                    objectName: "roomDescription"
                    visible: sheet.rooms && row.descriptionText !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    textFormat: Text.RichText
                    text: row.descriptionText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.family: AppShell.fontFor(row.descriptionText)
                    color: Theme.muted
                    onLinkActivated: (link) => RichText.open(link)
                }
            }
        }
    }
}
