import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.NotesStore

// One note of a course card: picture, name, pill and tick. A file of its own:
// a picture shown through the image view's loaders inside a bound file's
// delegate does not build.
RowLayout {
    id: row
    readonly property real w: AppShell.width
    property var note: ({})
    // The note's inCartWithCourse.
    property int withCourse: 0
    property int courseId: 0
    readonly property string noteName: Translation.name(note.name)

    signal tapImage()
    signal addNote(int noteId, int itemType, int courseId)
    signal removeNote(int noteId, int itemType, int courseId)

    spacing: w / 160
    AppImage {
        objectName: "noteImage"
        Layout.preferredWidth: row.w / 32
        Layout.preferredHeight: row.w / 32
        source: row.note.image || ""
        radius: row.w / 200
        MouseArea { anchors.fill: parent; onClicked: row.tapImage() }
    }
    Label {
        objectName: "noteName"
        Layout.preferredWidth: Constans.isLargeScreen ? row.w / 7 : row.w / 3.6
        text: row.noteName
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppShell.fontFor(row.noteName)
        font.pixelSize: row.w / 110
        color: Theme.textDark
    }
    Item { Layout.fillWidth: true; Layout.preferredHeight: 1 }
    PriceChip {
        objectName: "notePill"
        kind: NotesCardRules.notePill(row.note)
        price: NotesCardRules.notePillAmount(row.note)
    }
    NoteTick {
        objectName: "noteTick"
        visible: NotesCardRules.showsNoteTick(row.note)
        text: row.noteName
        ticked: NotesCardRules.noteTicked(row.note, row.withCourse)
        pale: NotesCardRules.notePale(row.withCourse)
        onClicked: {
            const id = row.note.id
            switch (NotesCardRules.noteTickAction(row.note, row.withCourse)) {
            case NotesCardRules.Add: row.addNote(id, 2, row.courseId); break
            case NotesCardRules.Remove: row.removeNote(id, 2, row.courseId); break
            default: break
            }
        }
    }
}
