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
            Label {
                objectName: "answerEquationLabel"
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: Translation.t("Equation")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textDark
            }
            Rectangle {
                width: parent.width
                height: 48
                radius: 12
                color: Theme.background
                border.width: equationInput.activeFocus ? 2 : 1
                border.color: equationInput.activeFocus ? Theme.brand : Theme.fieldBorder
                // Formulas read left to right in both languages.
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true
                TextField {
                    id: equationInput
                    objectName: "answerEquationInput"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.right: sigma.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: edit.equation
                    placeholderText: Translation.t("Equation")
                    Accessible.name: Translation.t("Equation")
                    font.pixelSize: 16
                    color: Theme.text
                    background: null
                    onTextEdited: edit.equation = text
                }
                IconButton {
                    id: sigma
                    objectName: "answerInsertMath"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    asset: "assets/images/sigma.svg"
                    vector: true
                    text: Translation.t("Insert Math")
                    onClicked: edit.insertMath()
                }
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
