pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A question as the student sees it: its picture, its HTML between two rules
// and its formula, one card per answer, then the explanation box (on the quiz
// page in review only, on the review pages always). The review pages use it
// with `inQuiz` false: nothing can be chosen there.
Rectangle {
    id: body
    objectName: "questionScreenContent"
    property var question: ({})
    property int quizzState: QuizzeController.QuizzState.initial
    property bool inQuiz: true
    property int selectedIndex: -2
    signal answerTapped(int index)
    signal watchVideo()

    readonly property real w: AppShell.width
    readonly property real pad: w / 40
    readonly property string questionText: Translation.name(question.question)
    readonly property string questionImage: question.image ?? ""
    readonly property string questionEquation: question.equation ?? ""
    readonly property var answers: question.answers ?? []
    readonly property string explanationText: Translation.name(question.correct_answer_text)
    readonly property string explanationImage: question.correct_answer_image ?? ""
    readonly property bool explanationShown: QuizRules.explanationShown(inQuiz, quizzState, explanationText,
                                                                        explanationImage !== "")
    readonly property real textSize: Constans.isLargeScreen ? w / 72 : w / 26

    color: Theme.background
    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: body.pad
        width: body.width - 2 * body.pad
        AppImage {
            objectName: "questionImage"
            visible: body.questionImage !== ""
            width: parent.width
            height: body.w / 4.18
            radius: 20
            source: body.questionImage
        }
        Item {
            visible: body.questionImage === ""
            width: 1
            height: body.pad / 2
        }
        Rectangle {
            visible: body.questionText !== ""
            width: parent.width
            height: 2
            color: Theme.quizRule
        }
        Label {
            objectName: "questionText"
            visible: body.questionText !== ""
            width: parent.width
            topPadding: body.pad / 3
            bottomPadding: body.pad / 3
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: RichText.html(body.questionText)
            font.family: AppShell.fontFor(body.questionText)
            font.pixelSize: body.textSize
            color: Theme.text
            onLinkActivated: link => RichText.open(link)
        }
        Rectangle {
            visible: body.questionText !== ""
            width: parent.width
            height: 2
            color: Theme.quizRule
        }
        MathView {
            objectName: "questionMath"
            width: parent.width
            tex: body.questionEquation
            color: Theme.text
            pixelSize: body.textSize * 1.2
        }
        // Left out only between a picture and the answers when there is no text.
        Item {
            visible: !(body.questionImage !== "" && body.questionText === "")
            width: 1
            height: body.pad / 2
        }
        Column {
            objectName: "answerCards"
            width: parent.width
            spacing: body.pad / 2
            Repeater {
                model: body.answers
                delegate: AnswerWidget {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "answerCard" + index
                    width: parent.width
                    answerText: Translation.name(modelData.answer)
                    image: modelData.image ?? ""
                    equation: modelData.equation ?? ""
                    position: index
                    correct: modelData.correct ?? 0
                    inQuiz: body.inQuiz
                    quizzState: body.quizzState
                    selectedIndex: body.selectedIndex
                    onTapped: body.answerTapped(card.index)
                }
            }
        }
        Item {
            visible: body.explanationShown
            width: 1
            height: body.pad / 2
        }
        // The explanation.
        Rectangle {
            objectName: "explanationBox"
            visible: body.explanationShown
            width: parent.width
            height: explanation.implicitHeight + body.pad
            radius: 15
            color: Theme.background
            border.color: Theme.quizRule
            Column {
                id: explanation
                x: body.pad / 2
                y: body.pad / 2
                width: parent.width - body.pad
                spacing: body.pad / 3
                Label {
                    objectName: "explanationHeading"
                    width: parent.width
                    text: Translation.t("answer")
                    font.bold: true
                    font.pixelSize: body.textSize
                    color: Theme.text
                }
                AppImage {
                    objectName: "explanationImage"
                    visible: body.explanationImage !== ""
                    width: parent.width
                    height: body.w / 4.18
                    radius: 20
                    source: body.explanationImage
                }
                Label {
                    objectName: "explanationText"
                    visible: body.explanationText !== ""
                    width: parent.width
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    text: RichText.html(body.explanationText)
                    font.family: AppShell.fontFor(body.explanationText)
                    font.pixelSize: body.textSize
                    color: Theme.text
                    onLinkActivated: link => RichText.open(link)
                }
                // The explanation video, at the end side.
                Item {
                    visible: (body.question.video_id ?? null) !== null
                    width: parent.width
                    height: watch.implicitHeight
                    AbstractButton {
                        id: watch
                        objectName: "watchVideo"
                        anchors.right: parent.right
                        text: Translation.t("Watch Video")
                        Accessible.name: text
                        Accessible.role: Accessible.Link
                        Accessible.onPressAction: body.watchVideo()
                        Keys.onReturnPressed: body.watchVideo()
                        Keys.onEnterPressed: body.watchVideo()
                        onClicked: body.watchVideo()
                        padding: 4
                        background: null
                        contentItem: Row {
                            spacing: body.pad / 4
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: watch.text
                                font.pixelSize: body.textSize
                                font.underline: watch.visualFocus
                                color: Theme.quizLink
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                width: body.textSize
                                height: width
                                asset: "assets/images/arrow_cart.svg"
                                vector: true
                                mirrorInRtl: true
                                tint: Theme.quizLink
                            }
                        }
                    }
                }
            }
        }
        Item {
            visible: body.inQuiz
            width: 1
            height: body.w / 10
        }
    }
}
