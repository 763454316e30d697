import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// One rest answer edited: both texts in editors, its equation through the
// formula sheet, "Save" into the quiz controller. Closed any other way it
// changes nothing.
Rectangle {
    id: sheet
    objectName: "editAnswerSheet"
    property int dialogId: 0
    property var answer: ({})
    property int index: 0
    property bool fromUpdate: false
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property EditAnswerState sheetState: edit

    width: Math.min(AppShell.width * 0.7, 960)
    height: Math.min(column.implicitHeight + 48, windowHeight - 40)
    color: Theme.background
    radius: 16
    // Rounded at the top only.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.radius
        color: parent.color
    }

    EditAnswerState {
        id: edit
        answer: sheet.answer
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 24
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: parent.width
            spacing: 14

            Label {
                objectName: "editAnswerTitle"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: "Edit answer (" + (sheet.index + 1) + ")"
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Theme.textDark
            }
            RichTextEditor {
                objectName: "answerEnEditor"
                width: parent.width
                label: Translation.t("Answer")
                document: edit.enEditor
            }
            RichTextEditor {
                objectName: "answerArEditor"
                width: parent.width
                label: Translation.t("Arabic answer")
                document: edit.arEditor
            }
            EquationField {
                width: parent.width
                name: "answerEquation"
                equation: edit.equation
                onEdited: (text) => edit.equation = text
                onOpen: edit.insertMath()
            }
            AppButton {
                objectName: "saveAnswer"
                width: parent.width
                height: 50
                label: Translation.t("Save")
                labelSize: 17
                onClicked: edit.save(sheet.fromUpdate)
            }
        }
    }
}
