import QtQuick
import QtQuick.Controls
import Pexa

// Before a quiz: its name, description and remaining attempts; start, review or the weak points.
Rectangle {
    id: dialog
    objectName: "startQuizDialog"
    property int dialogId: 0
    property string description
    property string quizName
    property int attempts: 0
    readonly property real w: AppShell.width
    width: w / 2.6
    height: column.height + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 14
        Label {
            objectName: "quizDialogName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.quizName
            font.bold: true
            font.pixelSize: dialog.w / 64
            font.family: AppShell.fontFor(text)
            wrapMode: Text.Wrap
            color: Theme.text
        }
        Label {
            objectName: "quizDialogDescription"
            visible: dialog.description !== ""
            width: parent.width
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: RichText.html(dialog.description)
            color: Theme.tabUnselected
        }
        Label {
            objectName: "quizDialogAttempts"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Translation.t("Number of attempts remaining :") + " " + dialog.attempts
            color: Theme.hint
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Button {
                id: startQuiz
                Accessible.onPressAction: Press.click(startQuiz)
                Keys.onPressed: (event) => Press.key(startQuiz, event)
                objectName: "startQuiz"
                text: Translation.t("Start Quiz")
                onClicked: AppOverlay.act(dialog.dialogId, "start")
            }
            Button {
                id: reviewQuiz
                Accessible.onPressAction: Press.click(reviewQuiz)
                Keys.onPressed: (event) => Press.key(reviewQuiz, event)
                objectName: "reviewQuiz"
                text: Translation.t("Review")
                onClicked: AppOverlay.act(dialog.dialogId, "review")
            }
            Button {
                id: weaknessQuiz
                Accessible.onPressAction: Press.click(weaknessQuiz)
                Keys.onPressed: (event) => Press.key(weaknessQuiz, event)
                objectName: "weaknessQuiz"
                text: Translation.t("My Weakness")
                onClicked: AppOverlay.act(dialog.dialogId, "weakness")
            }
        }
    }
}
