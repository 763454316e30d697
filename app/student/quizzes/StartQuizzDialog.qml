pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// Before a quiz, over the whole window: a white card with the quiz's name, its
// description and the attempts left, then "Start Quiz", "Review" and "My
// Weakness". A tap that no button takes closes the dialog.
Item {
    id: dialog
    objectName: "startQuizDialog"
    property int dialogId: 0
    property string description
    property string title
    property int attemptsRemaining: 0
    readonly property real w: AppShell.width
    width: w
    height: Window.height > 0 ? Window.height : 768

    MouseArea {
        objectName: "startQuizOutside"
        anchors.fill: parent
        onClicked: AppOverlay.close(dialog.dialogId)
    }

    // The soft shadow: rings of faint shade around the card.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            anchors.centerIn: card
            width: card.width + (index + 1) * 6
            height: card.height + (index + 1) * 6
            radius: card.radius + (index + 1) * 3
            color: Theme.quizDialogShadow
            opacity: 0.5
        }
    }

    Rectangle {
        id: card
        objectName: "startQuizCard"
        anchors.centerIn: parent
        width: dialog.w / 2.8
        height: column.implicitHeight + dialog.w / 20
        radius: 30
        color: Theme.background

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - dialog.w / 20
            spacing: dialog.w / 80

            Row {
                id: titleRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: dialog.w / 120
                AppIcon {
                    objectName: "startQuizLamp"
                    anchors.verticalCenter: parent.verticalCenter
                    width: dialog.w / 40
                    height: width
                    asset: "assets/images/quizz_lamp.svg"
                    vector: true
                }
                Label {
                    objectName: "quizDialogTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - dialog.w / 40 - titleRow.spacing)
                    text: dialog.title
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: dialog.w / 64
                    font.family: AppShell.fontFamily
                    color: Theme.text
                }
            }
            Label {
                objectName: "quizDialogDescription"
                visible: dialog.description !== ""
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                text: RichText.html(dialog.description)
                font.pixelSize: dialog.w / 95
                font.family: AppShell.fontFor(RichText.plain(dialog.description))
                color: Theme.quizDialogText
                onLinkActivated: (link) => RichText.open(link)
            }
            Row {
                objectName: "quizDialogAttemptsRow"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: dialog.w / 200
                Label {
                    objectName: "quizDialogAttemptsLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Translation.t("Number of attempts remaining :")
                    font.pixelSize: dialog.w / 90
                    color: Theme.text
                }
                Label {
                    objectName: "quizDialogAttempts"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u200E" + dialog.attemptsRemaining
                    font.bold: true
                    font.pixelSize: dialog.w / 80
                    color: Theme.quizDialogAttempts
                }
            }
            Repeater {
                model: [{name: "startQuiz", key: "Start Quiz", action: "start"},
                        {name: "reviewQuiz", key: "Review", action: "review"},
                        {name: "weaknessQuiz", key: "My Weakness", action: "weakness"}]
                AppButton {
                    required property var modelData
                    required property int index
                    objectName: modelData.name
                    width: column.width
                    height: dialog.w / 28
                    label: Translation.t(modelData.key)
                    labelWeight: Font.Bold
                    labelSize: dialog.w / 90
                    backgroundColor: Theme.quizDone
                    radius: QuizRules.doneRadius(Constans.isLargeScreen)
                    onClicked: AppOverlay.act(dialog.dialogId, modelData.action)
                    Component.onCompleted: if (index === 0) forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
    }
}
