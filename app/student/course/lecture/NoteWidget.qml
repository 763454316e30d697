import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Course

// One PDF note of a lecture: name, watched mark, print and share, and its description.
Tappable {
    id: card
    property var note: ({})
    signal tap()
    readonly property real w: AppShell.width
    readonly property string title: Translation.name(note.name)
    readonly property string description: Translation.name(note.description)
    readonly property bool hasDescription: description !== "" && description !== " "

    text: title
    Accessible.name: title
    padding: 0
    implicitHeight: column.height + 16
    onClicked: card.tap()

    background: Rectangle {
        color: Theme.noteCard
        border.color: Theme.noteBorder
        // The thick edge on the left.
        Rectangle {
            width: 5
            height: parent.height
            color: Theme.noteBorder
        }
    }

    // Not the contentItem: its ids would make a deferred assignment immediate.
    Item {
        anchors.fill: parent
        Column {
            id: column
            x: 14
            y: 8
            width: parent.width - 24
            spacing: 6
            Row {
                width: parent.width
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: card.w / 64
                    height: width
                    asset: "assets/images/new_note.svg"
                    vector: true
                }
                Label {
                    objectName: "noteName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - card.w / 64 - buttons.width - 2 * parent.spacing
                    text: card.title
                    font.weight: 600
                    font.pixelSize: card.w / 80
                    font.family: AppShell.fontFor(text)
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                    color: Theme.text
                }
                Row {
                    id: buttons
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon {
                        objectName: "noteWatched"
                        visible: card.note.is_watched === 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: card.w / 80
                        height: width
                        asset: "assets/images/check.svg"
                        vector: true
                    }
                    IconButton {
                        objectName: "notePrint"
                        // Printing hands out the whole note: only a bought, shareable one.
                        visible: LectureCards.canPrint(card.note)
                        width: card.w / 64
                        height: width
                        text: Translation.t("Print")
                        asset: "assets/images/print_icon.svg"
                        vector: true
                        onClicked: LectureCards.printNoteMap(card.note)
                    }
                    IconButton {
                        objectName: "noteShare"
                        visible: card.note.can_share === 1
                        width: card.w / 64
                        height: width
                        text: Translation.t("Share")
                        asset: "assets/images/share_icon.svg"
                        vector: true
                        onClicked: LectureCards.shareNoteMap(card.note)
                    }
                }
            }
            Label {
                objectName: "noteDescription"
                visible: card.hasDescription
                width: parent.width
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                text: LectureRules.descriptionHtml(card.description)
                color: Theme.noteText
                font.weight: Font.Normal
                font.family: AppShell.fontFor(card.description)
                horizontalAlignment: LectureRules.hasArabic(card.description) ? Text.AlignRight : Text.AlignLeft
                LayoutMirroring.enabled: false
            }
        }
    }
}
