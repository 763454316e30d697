pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Home
import Pexa.Student.NotesStore

// A course of the notes store with its paper notes: the whole-course row
// when the course is sold whole, then a row per note with its pill and tick.
// The card shows the record as given and only reports taps; its creator
// decides what they do.
Rectangle {
    id: card
    objectName: "notesCourseCard"
    readonly property real w: AppShell.width
    readonly property real pad: w / 110
    // A row map of the store's `courses`, and its `notesInCartWithCourse`.
    property var course: ({})
    property var inCartWithCourse: []
    readonly property string name: Translation.name(course.name)
    readonly property var notes: course.notes || []
    readonly property int courseId: course.id || 0

    signal tapImage()
    signal toggleCourse()
    signal addNote(int noteId, int itemType, int courseId)
    signal removeNote(int noteId, int itemType, int courseId)

    implicitWidth: w / 2.2
    implicitHeight: column.implicitHeight + 2 * pad
    radius: w / 120
    color: Theme.background
    border.color: Theme.catalogueCardBorder
    border.width: 1

    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.w / 160

        Label {
            objectName: "courseName"
            width: parent.width
            text: card.name
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.family: AppShell.fontFor(card.name)
            font.pixelSize: card.w / 90
            font.weight: Font.Bold
            color: Theme.textDark
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }

        RowLayout {
            objectName: "wholeCourseRow"
            visible: NotesCardRules.showsWholeCourse(card.course)
            width: parent.width
            spacing: card.w / 160
            AppIcon {
                Layout.preferredWidth: card.w / 60
                Layout.preferredHeight: card.w / 60
                asset: "assets/images/sale_image.svg"
                vector: true
            }
            Label {
                Layout.fillWidth: true
                text: Translation.t("Buy the Course with all Paper notes")
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: card.w / 110
                color: Theme.textDark
            }
            // buildDiscountRow: the struck price and percentage, then the pill.
            Row {
                objectName: "courseDiscountRow"
                spacing: card.w / 200
                DiscountLine {
                    objectName: "courseDiscount"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: NotesCardRules.courseShowsDiscount(card.course)
                    oldPrice: NotesCardRules.courseOldPrice(card.course)
                    percent: NotesCardRules.discountText(card.course)
                }
                PriceChip {
                    objectName: "coursePill"
                    anchors.verticalCenter: parent.verticalCenter
                    kind: NotesCardRules.coursePill(card.course)
                    price: NotesCardRules.coursePillAmount(card.course)
                }
            }
            NoteTick {
                objectName: "courseTick"
                visible: NotesCardRules.showsCourseTick(card.course)
                text: Translation.t("Buy the Course with all Paper notes") + " " + card.name
                ticked: NotesCardRules.courseTicked(card.course)
                onClicked: card.toggleCourse()
            }
        }
        Rectangle {
            visible: NotesCardRules.showsWholeCourse(card.course)
            width: parent.width
            height: 1
            color: Theme.cardBorder
        }

        Repeater {
            model: card.notes
            delegate: NotesCourseNote {
                required property var modelData
                required property int index
                objectName: "note" + index
                width: column.width
                note: modelData
                withCourse: card.inCartWithCourse[index] || 0
                courseId: card.courseId
                onTapImage: card.tapImage()
                onAddNote: (noteId, itemType, courseId) => card.addNote(noteId, itemType, courseId)
                onRemoveNote: (noteId, itemType, courseId) => card.removeNote(noteId, itemType, courseId)
            }
        }
    }
}
