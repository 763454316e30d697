import QtQuick
import QtQuick.Controls
import Pexa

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
        Label {
            objectName: "quizProgress"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "\u200E" + (card.quiz.answered_questions ?? 0) + " / " + (card.quiz.total_questions ?? 0)
            color: Theme.hint
        }
    }
}
