pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// A multiple-choice question, new or saved: its texts, image and formula,
// the correct answer, the rest answers and the one being typed. Every input
// lives in the quiz controller.
QuestionFormPage {
    id: page
    objectName: "chooseTheAnswerQuestion"
    heading: Translation.t("Choose the Answer")
    formState: ChooseTheAnswerState { id: choose }
    readonly property ChooseTheAnswerState pageState: choose
    // The same controller untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var lists: controller

    QuestionFormLabel {
        objectName: "correctAnswerHeading"
        text: Translation.t("Correct Answer :")
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    QuestionFormLabel { text: Translation.t("correct answer") }
    RichTextEditor {
        objectName: "correctAnswerEnEditor"
        width: parent.width
        boxHeight: page.editorHeight
        label: Translation.t("correct answer")
        document: choose.correctAnswerEnEditor
    }
    QuestionFormLabel { text: Translation.t("Arabic correct answer") }
    RichTextEditor {
        objectName: "correctAnswerArEditor"
        width: parent.width
        boxHeight: page.editorHeight
        label: Translation.t("Arabic correct answer")
        document: choose.correctAnswerArEditor
    }
    EquationControl {
        width: parent.width
        name: "correctAnswerEquation"
        equation: page.controller ? page.controller.correctAnswerEquationController : ""
        onEdited: (text) => page.controller.correctAnswerEquationController = text
        onOpen: page.insertMath(QuestionFormState.CorrectAnswerEquation)
    }

    QuestionFormLabel {
        objectName: "restAnswersHeading"
        text: Translation.t("Rest of Answers :")
        font.pixelSize: 18
        font.weight: Font.Bold
    }
    Column {
        objectName: "restAnswerList"
        width: parent.width
        spacing: 10
        Repeater {
            model: page.lists ? page.lists.listAnswer : null
            delegate: AnswerItem {
                required property var record
                required property int index
                width: parent ? parent.width : 0
                answer: record
                fromUpdate: choose.fromUpdate
                controller: page.controller
            }
        }
    }
    QuestionFormLabel { text: Translation.t("Answer") }
    RichTextEditor {
        objectName: "restAnswerEnEditor"
        width: parent.width
        boxHeight: page.editorHeight
        label: Translation.t("Answer")
        document: choose.restAnswerEnEditor
    }
    QuestionFormLabel { text: Translation.t("Arabic answer") }
    RichTextEditor {
        objectName: "restAnswerArEditor"
        width: parent.width
        boxHeight: page.editorHeight
        label: Translation.t("Arabic answer")
        document: choose.restAnswerArEditor
    }
    EquationControl {
        width: parent.width
        name: "restAnswerEquation"
        equation: page.controller ? page.controller.restAnswerEquationController : ""
        onEdited: (text) => page.controller.restAnswerEquationController = text
        onOpen: page.insertMath(QuestionFormState.RestAnswerEquation)
    }
    // Full width, so that the control starts on the reading side.
    Item {
        width: parent.width
        height: 40
        Tappable {
            id: newAnswer
            anchors.left: parent.left
            objectName: "newAnswerButton"
            width: newAnswerRow.implicitWidth + 8
            height: 40
            text: Translation.t("New Answer")
            onClicked: choose.newAnswer()
            Row {
                id: newAnswerRow
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    asset: "assets/images/plus.svg"
                    vector: true
                    tint: Theme.link
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: newAnswer.text
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.link
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: newAnswer.activeFocus
                color: "transparent"
                radius: 6
                border.width: 2
                border.color: Theme.brand
            }
        }
    }
}
