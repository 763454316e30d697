import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A quiz of a lecture: its name and progress; a tap runs the given action.
ItemDelegate {
    id: card
    Accessible.onPressAction: Press.click(card)
    Keys.onPressed: (event) => Press.key(card, event)
    // Reached by Tab; a click leaves the focus where it is.
    focusPolicy: Qt.TabFocus
    property var quiz: ({})
    signal tap()
    readonly property real w: AppShell.width
    readonly property string title: Translation.name(quiz.name)
    text: title
    Accessible.name: title
    implicitHeight: Math.max(52, w / 22)
    onClicked: card.tap()
    background: Rectangle {
        color: Theme.background
        border.color: Theme.contentLine
        radius: 8
    }
    contentItem: Item {
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: card.w / 64
                height: width
                asset: "assets/images/quiz_icon.svg"
                vector: true
            }
            Label {
                objectName: "quizName"
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                font.weight: 600
                font.pixelSize: card.w / 80
                font.family: AppShell.fontFor(text)
                color: Theme.text
            }
        }
        ProgressRing {
            objectName: "quizProgress"
            readonly property int answered: card.quiz.answered_questions ?? 0
            readonly property int total: card.quiz.total_questions ?? 0
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: card.w / 36
            height: width
            lineWidth: Math.max(2, width / 12)
            value: QuizRules.ringFraction(answered, total)
            color: answered !== 0 ? Theme.quizCardStarted : Theme.quizCardNew
            label: answered + "/" + total
            labelColor: color
        }
    }
}
