import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
import Pexa.Student.NotesStore

// One note of a course card: picture, name, pill and tick. A file of its own:
// a picture shown through the image view's loaders inside a bound file's
// delegate does not build.
// A store holds many of them: its parts are placed by anchors (no layout),
// each centred on the row, the pill and the tick at the row's end.
Item {
    id: row
    readonly property real w: AppShell.width
    property var note: ({})
    // The note's inCartWithCourse.
    property int withCourse: 0
    property int courseId: 0
    readonly property string noteName: Translation.name(note.name)
    readonly property real spacing: w / 160

    signal tapImage()
    signal addNote(int noteId, int itemType, int courseId)
    signal removeNote(int noteId, int itemType, int courseId)

    // As tall as its tallest part, in whole pixels.
    implicitHeight: Math.ceil(Math.max(picture.height, nameText.implicitHeight, pill.implicitHeight,
                                       tick.visible ? tick.implicitHeight : 0))
    function centred(h: real): real {
        return Math.round((height - Math.ceil(h)) / 2)
    }

    AppImage {
        id: picture
        objectName: "noteImage"
        anchors.left: parent.left
        y: row.centred(height)
        width: row.w / 32
        height: row.w / 32
        source: row.note.image || ""
        radius: row.w / 200
        MouseArea { anchors.fill: parent; onClicked: row.tapImage() }
    }
    Label {
        id: nameText
        objectName: "noteName"
        anchors.left: picture.right
        anchors.leftMargin: row.spacing
        y: row.centred(implicitHeight)
        width: Constans.isLargeScreen ? row.w / 7 : row.w / 3.6
        text: row.noteName
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppShell.fontFor(row.noteName)
        font.pixelSize: row.w / 110
        color: Theme.textDark
    }
    PriceChip {
        id: pill
        objectName: "notePill"
        // The chip keeps its own anchors unmirrored (its figures stay left to right).
        anchors.left: AppShell.rightToLeft ? (tick.visible ? tick.right : parent.left) : undefined
        anchors.right: AppShell.rightToLeft ? undefined : (tick.visible ? tick.left : parent.right)
        anchors.leftMargin: tick.visible ? row.spacing : 0
        anchors.rightMargin: tick.visible ? row.spacing : 0
        y: row.centred(height)
        kind: NotesCardRules.notePill(row.note)
        price: NotesCardRules.notePillAmount(row.note)
    }
    NoteTick {
        id: tick
        objectName: "noteTick"
        anchors.right: parent.right
        y: row.centred(height)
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
