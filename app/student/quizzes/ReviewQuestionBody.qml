import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// The reviewed question, read only, under a scroll; the empty state
// "No Questions found" when there is none to show.
Item {
    id: body
    required property QuizReviewState reviewState
    readonly property real w: AppShell.width

    NoItemsWidget {
        objectName: "noQuestions"
        visible: !body.reviewState.hasQuestion
        anchors.fill: parent
        image: "assets/images/no_questions.svg"
        title: Translation.t("No Questions found")
        hideButton: true
    }
    Flickable {
        objectName: "reviewBody"
        visible: body.reviewState.hasQuestion
        anchors.fill: parent
        contentHeight: content.implicitHeight + body.w / 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        QuestionScreenContent {
            id: content
            width: parent.width
            y: body.w / 80
            question: body.reviewState.question
            quizzState: body.reviewState.controller.quizzState
            inQuiz: false
            selectedIndex: body.reviewState.controller.selectedAnswerIndex
            onWatchVideo: body.reviewState.watchVideo()
        }
    }
}
