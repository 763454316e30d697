import QtQuick
import Pexa
import Pexa.Student.NotesStore

// One row of the store's list: a course card over the row's record, its ticks
// going to the store's cart operations; a note's picture does nothing.
NotesCourseWidget {
    id: row
    required property var record
    required property var notesInCartWithCourse
    required property int index
    readonly property NotesStoreController store: Registry.find("NotesStoreController") as NotesStoreController
    objectName: "course" + index
    course: record
    inCartWithCourse: notesInCartWithCourse
    onToggleCourse: {
        if (record.in_cart === 1)
            store.remove(record.id, NotesStoreController.CourseKind, 0)
        else
            store.add(record.id, NotesStoreController.CourseKind, 0)
    }
    onAddNote: (noteId, itemType, courseId) => store.add(noteId, itemType, courseId)
    onRemoveNote: (noteId, itemType, courseId) => store.remove(noteId, itemType, courseId)
}
