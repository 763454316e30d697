pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pexa
import Pexa.Student.Course

// The course's paper notes, one row each: picture, name, status or price and
// the note's own cart button.
Column {
    id: notesList
    objectName: "notesList"
    readonly property real w: AppShell.width
    readonly property CourseBlock block: state
    // A note's cart button, with its place in the course's notes; the course
    // page's default puts that note in or out.
    signal noteCart(int position)
    onNoteCart: position => state.tapNoteCart(position)

    // The course controller, untyped for its list model (RecordListModel has no QML type of its own).
    readonly property var course: Registry.find("CourseController")

    CourseBlock {
        id: state
        kind: "notes"
    }

    width: w / 1.84

    Repeater {
        model: notesList.course ? notesList.course.noteRows : null
        delegate: Rectangle {
            id: noteRow
            required property int index
            required property string picture
            required property string title
            required property bool subscribed
            required property bool free
            required property string priceText
            required property bool cartShown
            required property bool inCart
            required property string cartIcon
            objectName: "noteRow" + index
            width: notesList.width
            height: rowContent.implicitHeight + notesList.w / 64
            color: Theme.background
            RowLayout {
                id: rowContent
                anchors.fill: parent
                anchors.leftMargin: notesList.w / 64
                anchors.rightMargin: notesList.w / 64
                spacing: notesList.w / 128
                Rectangle {
                    Layout.preferredWidth: notesList.w / 18.2 + 2
                    Layout.preferredHeight: notesList.w / 18.2 + 2
                    radius: 11
                    color: Theme.background
                    border.color: Theme.contentLine
                    AppImage {
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: 10
                        source: noteRow.picture
                    }
                }
                Label {
                    objectName: "noteName"
                    Layout.maximumWidth: Constans.isLargeScreen ? -1 : (noteRow.subscribed ? notesList.w / 3.3 : notesList.w / 2.8)
                    text: noteRow.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textDarkGrey
                    font.pixelSize: notesList.w / 80
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "notePill"
                    readonly property bool priced: noteRow.priceText !== ""
                    visible: noteRow.subscribed || noteRow.free || priced
                    LayoutMirroring.enabled: false
                    Layout.preferredWidth: pillText.implicitWidth + notesList.w / 64
                    Layout.preferredHeight: notesList.w / 42.6
                    radius: priced ? 14 : 25
                    color: priced ? Theme.pillChosenGround : Theme.blockPill
                    Label {
                        id: pillText
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: noteRow.subscribed ? Translation.t("Subscribed")
                            : noteRow.free ? Translation.t("Free")
                            : "\u200E" + noteRow.priceText
                        color: noteRow.subscribed ? Theme.subscribed : Theme.primary
                        font.pixelSize: notesList.w / 91.4
                        font.weight: noteRow.subscribed ? Font.Bold : Font.Medium
                        font.letterSpacing: AppShell.language === "ar" || parent.priced ? 0 : 0.28
                    }
                }
                Item {
                    visible: !Constans.isLargeScreen
                    Layout.preferredWidth: notesList.w / 83.4
                }
                IconButton {
                    objectName: "noteCartButton"
                    visible: noteRow.cartShown
                    Layout.preferredWidth: notesList.w / 65.3
                    Layout.preferredHeight: notesList.w / 65.3
                    text: CoursePageRules.cartAction(noteRow.inCart, noteRow.title, "remove", "Add To Cart")
                    asset: noteRow.cartIcon
                    vector: true
                    tint: Theme.primary
                    onClicked: notesList.noteCart(noteRow.index)
                }
            }
        }
    }
}
