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

    CourseBlock {
        id: state
        kind: "notes"
    }

    width: w / 1.84

    Repeater {
        model: state.notes
        delegate: Rectangle {
            id: noteRow
            required property var modelData
            required property int index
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
                        source: noteRow.modelData.image ?? ""
                    }
                }
                Label {
                    objectName: "noteName"
                    Layout.maximumWidth: Constans.isLargeScreen ? -1 : (noteRow.modelData.subscribed ? notesList.w / 3.3 : notesList.w / 2.8)
                    text: noteRow.modelData.name ?? ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textDarkGrey
                    font.pixelSize: notesList.w / 80
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "notePill"
                    readonly property bool priced: (noteRow.modelData.price ?? "") !== ""
                    visible: noteRow.modelData.subscribed || noteRow.modelData.free || priced
                    LayoutMirroring.enabled: false
                    Layout.preferredWidth: pillText.implicitWidth + notesList.w / 64
                    Layout.preferredHeight: notesList.w / 42.6
                    radius: priced ? 14 : 25
                    color: priced ? Theme.pillChosenGround : Theme.blockPill
                    Label {
                        id: pillText
                        objectName: "pillText"
                        anchors.centerIn: parent
                        text: noteRow.modelData.subscribed ? Translation.t("Subscribed")
                            : noteRow.modelData.free ? Translation.t("Free")
                            : "\u200E" + (noteRow.modelData.price ?? "")
                        color: noteRow.modelData.subscribed ? Theme.subscribed : Theme.primary
                        font.pixelSize: notesList.w / 91.4
                        font.weight: noteRow.modelData.subscribed ? Font.Bold : Font.Medium
                        font.letterSpacing: AppShell.language === "ar" || parent.priced ? 0 : 0.28
                    }
                }
                Item {
                    visible: !Constans.isLargeScreen
                    Layout.preferredWidth: notesList.w / 83.4
                }
                IconButton {
                    objectName: "noteCartButton"
                    visible: noteRow.modelData.cartShown === true
                    Layout.preferredWidth: notesList.w / 65.3
                    Layout.preferredHeight: notesList.w / 65.3
                    text: CoursePageRules.cartAction(noteRow.modelData.inCart === true, noteRow.modelData.name, "remove", "Add To Cart")
                    asset: noteRow.modelData.cartIcon ?? ""
                    vector: true
                    tint: Theme.primary
                    onClicked: notesList.noteCart(noteRow.index)
                }
            }
        }
    }
}
