import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// An attempt or a weak question on a white card: its icon, title and count
// line; an attempt adds its mark when finished, else its ring and Resume.
// A tap anywhere runs `tap`.
Tappable {
    id: card
    objectName: "weaknessCard"
    property string title
    property int count: 0
    property var color
    property var answeredQuestions
    property var mark
    property var questionsCount
    property bool isAttempt: false
    property bool canResume: true
    signal tap()
    signal resume()

    readonly property real w: AppShell.width
    readonly property real pad: w / 80
    readonly property bool finished: QuizRules.attemptFinished(questionsCount, answeredQuestions)
    readonly property string countKey: isAttempt ? "Flagged Questions" : "Mistake Count"

    text: title
    implicitHeight: Math.max(64, w / 17)
    onClicked: card.tap()

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 12
            color: Theme.quizCardShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.background
            border.width: card.visualFocus ? 2 : 1
            border.color: card.visualFocus ? Theme.primary : Theme.quizCardBorder
        }
    }
    contentItem: Item {
        Row {
            anchors.left: parent.left
            anchors.leftMargin: card.pad
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.pad
            AppIcon {
                objectName: "cardIcon"
                anchors.verticalCenter: parent.verticalCenter
                width: card.implicitHeight * 0.6
                height: width
                asset: card.isAttempt ? "assets/images/review_quizz.svg" : QuizRules.weaknessIcon(card.color)
                vector: true
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Label {
                    objectName: "cardTitle"
                    text: card.title
                    font.bold: true
                    font.pixelSize: Math.max(14, card.w / 90)
                    color: Theme.text
                }
                Row {
                    spacing: 0
                    Label {
                        text: Translation.t(card.countKey) + " "
                        font.pixelSize: Math.max(12, card.w / 110)
                        color: Theme.quizCardHint
                    }
                    Label {
                        objectName: "cardCount"
                        text: String(card.count)
                        font.bold: true
                        font.pixelSize: Math.max(12, card.w / 110)
                        color: Theme.text
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: card.pad
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.pad
            visible: card.isAttempt
            Label {
                objectName: "attemptMark"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.finished
                text: "\u200E" + QuizRules.markText(card.mark)
                font.bold: true
                font.pixelSize: Math.max(14, card.w / 80)
                color: Theme.text
            }
            ProgressRing {
                objectName: "attemptRing"
                anchors.verticalCenter: parent.verticalCenter
                visible: !card.finished
                width: card.implicitHeight * 0.7
                height: width
                lineWidth: Math.max(3, width / 10)
                color: Theme.quizAttemptRing
                value: QuizRules.ringFraction(card.answeredQuestions, card.questionsCount)
                label: (card.answeredQuestions ?? 0) + "/" + (card.questionsCount ?? 0)
                labelSize: width / 4.2
                labelColor: Theme.quizAttemptRing
            }
            AppButton {
                objectName: "resumeButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: !card.finished
                enabled: card.canResume
                width: Math.max(90, card.w / 14)
                height: Math.max(32, card.w / 40)
                label: Translation.t("Resume")
                labelWeight: Font.Bold
                labelSize: Math.max(12, card.w / 110)
                backgroundColor: Theme.quizDone
                radius: height / 2
                onClicked: card.resume()
            }
        }
    }
}
