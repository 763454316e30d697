import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// One question under review, read only (the weakness list opens it).
Item {
    id: page
    objectName: "reviewQuestionScreen"
    focus: true
    readonly property real w: AppShell.width
    readonly property alias pageState: screen
    readonly property QuizzeController controller: screen.controller

    QuizReviewState {
        id: screen
    }

    StackView.onActivated: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    QuizzAppBar {
        id: appBar
        width: parent.width
        height: QuizRules.appBarHeight(page.w, 0, AppShell.language)
        questionTools: false
        title: screen.title
        onBackTapped: screen.close()
    }

    LoaderView {
        objectName: "reviewLoading"
        visible: page.controller.isAttemptsLoading
        anchors.top: appBar.bottom
        width: parent.width
    }

    ReviewQuestionBody {
        visible: !page.controller.isAttemptsLoading
        reviewState: screen
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
