import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Quiz

// The step before a new question: which kind of form to open.
Rectangle {
    id: sheet
    objectName: "quizzeTypeSheet"
    property int dialogId: 0
    width: Math.min(AppShell.width * 0.5, 560)
    height: column.implicitHeight + 48
    radius: 16
    color: Theme.background

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16

        Label {
            objectName: "quizzeTypeTitle"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Translation.t("Question")
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textDark
        }
        AppButton {
            objectName: "rightAndWrongButton"
            width: parent.width
            height: 50
            label: Translation.t("Right and Wrong")
            labelSize: 17
            backgroundColor: Theme.background
            borderColor: Theme.brand
            labelColor: Theme.brand
            onClicked: QuizzSheets.newQuestion(false)
        }
        AppButton {
            objectName: "chooseTheAnswerButton"
            width: parent.width
            height: 50
            label: Translation.t("Choose the Answer")
            labelSize: 17
            backgroundColor: Theme.background
            borderColor: Theme.brand
            labelColor: Theme.brand
            onClicked: QuizzSheets.newQuestion(true)
        }
    }
}
