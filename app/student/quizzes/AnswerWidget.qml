import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// One answer of a question: its HTML, picture and formula on a card whose look
// follows the answer state (QuizRules.cardLook); in review a badge marks the
// right cards and the wrong choice. A tap asks to select it (`tapped`).
AbstractButton {
    id: card
    property string answerText
    property string image
    property string equation
    property int position: 0
    property int correct: 0
    property bool inQuiz: true
    property int quizzState: QuizzeController.QuizzState.initial
    property int selectedIndex: -2
    signal tapped()

    readonly property real w: AppShell.width
    readonly property int look: QuizRules.cardLook(quizzState, selectedIndex, position, correct)
    readonly property int badge: QuizRules.badge(quizzState, selectedIndex, position, correct)
    readonly property bool glows: QuizRules.glows(look)
    readonly property color fill: look === QuizRules.Chosen ? Theme.quizChosen
                                : look === QuizRules.Right ? Theme.quizRight
                                : look === QuizRules.Wrong ? Theme.quizWrong : Theme.background
    readonly property color lineColor: glows ? fill : Theme.quizAnswerLine
    readonly property color textColor: look === QuizRules.Blank ? Theme.quizAnswerLine
                                     : look === QuizRules.Plain ? Theme.text : Theme.textOnPrimary
    readonly property real pad: w / 80

    text: QuizRules.answerName(answerText, equation, position)
    Accessible.name: text
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: position === selectedIndex
    Accessible.onPressAction: card.tapped()
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    onClicked: card.tapped()
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: pad

    background: Item {
        // The glow: a soft shape of the card's colour around it.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 17
            visible: card.glows
            color: "transparent"
            opacity: 0.35
            border.width: 3
            border.color: card.fill
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            color: card.fill
            border.width: 1
            border.color: card.lineColor
        }
        Rectangle {
            anchors.fill: parent
            radius: 15
            visible: card.visualFocus
            color: "transparent"
            border.width: 2
            border.color: Theme.tabSelected
        }
        AppIcon {
            objectName: "answerBadge" + card.position
            visible: card.badge !== QuizRules.NoBadge
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -width / 3
            anchors.topMargin: -height / 3
            width: card.w / 60
            height: width
            vector: true
            asset: card.badge === QuizRules.CorrectBadge ? "assets/images/correct_signal.svg"
                 : card.badge === QuizRules.WrongBadge ? "assets/images/wrong_signal.svg" : ""
        }
    }

    contentItem: Column {
        spacing: card.pad / 2
        Label {
            objectName: "answerText" + card.position
            visible: card.answerText !== ""
            width: parent.width
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: RichText.html(card.answerText)
            font.family: AppShell.fontFor(card.answerText)
            font.pixelSize: Constans.isLargeScreen ? card.w / 80 : card.w / 28
            color: card.textColor
            onLinkActivated: link => RichText.open(link)
        }
        AppImage {
            objectName: "answerImage" + card.position
            visible: card.image !== ""
            // At the reading side (mirrored in Arabic).
            anchors.left: parent.left
            width: card.w / 3.63
            height: card.w / 14.69
            radius: 5
            source: card.image
        }
        // A card without a formula makes no web page (MathView loads one only for a formula).
        MathView {
            objectName: "answerMath" + card.position
            width: parent.width
            tex: card.equation
            color: card.textColor
            pixelSize: Constans.isLargeScreen ? card.w / 64 : card.w / 24
        }
    }
}
