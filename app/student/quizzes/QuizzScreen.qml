import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A quiz attempt, one question at a time: the bar with the counter, flag and
// countdown, the question and its answers, and Done/Next. The next question
// shows in this same page; leaving closes the attempt on the server.
Item {
    id: page
    objectName: "quizzScreen"
    focus: true
    readonly property real w: AppShell.width
    // The quiz name, as the page was opened with it.
    readonly property string title: screen.title
    readonly property QuizzeController controller: screen.controller
    readonly property int quizzState: controller.quizzState
    // The flag hint's target.
    readonly property Item flagTarget: appBar.flagTarget
    readonly property alias pageState: screen

    QuizzScreenState {
        id: screen
    }

    // Escape reaches the page's close guard, not the program's back step.
    StackView.onActivated: forceActiveFocus()
    Keys.onEscapePressed: screen.leave()
    Keys.onBackPressed: screen.leave()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }

    // Back on the page after the help dialog or the flag hint: keys reach the page again.
    Connections {
        target: AppOverlay
        function onDialogsChanged() {
            if (AppOverlay.dialogs.length === 0 && page.StackView.status === StackView.Active)
                help.forceActiveFocus()
        }
    }
    Connections {
        target: FeatureTour
        function onDismissed() {
            if (page.StackView.status === StackView.Active)
                appBar.flagTarget.forceActiveFocus()
        }
    }

    QuizzAppBar {
        id: appBar
        width: parent.width
        height: QuizRules.appBarHeight(page.w, screen.quizTime, AppShell.language)
        title: page.title
        counterText: screen.counterText
        flagIcon: screen.flagIcon
        flagged: screen.flagged
        quizTime: screen.quizTime
        totalTimeText: screen.totalTimeText
        timerText: page.controller.timerText
        timerStopped: page.controller.isTimerStopped
        onBackTapped: screen.leave()
        onFlagTapped: screen.flagQuestion(appBar.flagTarget)
    }

    Flickable {
        id: body
        objectName: "quizBody"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: bodyColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: bodyColumn
            width: body.width
            HomeDivider {}
            QuestionScreenContent {
                width: parent.width
                question: screen.question
                quizzState: page.quizzState
                inQuiz: true
                selectedIndex: page.controller.selectedAnswerIndex
                onAnswerTapped: index => screen.selectAnswer(index)
                onWatchVideo: screen.watchVideo()
            }
        }
    }

    // Over the bottom of the page: the help button's place at the start, Done/Next at the end.
    Item {
        id: bottomRow
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.w / 80
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: page.w / 40
        anchors.rightMargin: page.w / 40
        height: done.height
        HelpButton {
            id: help
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            onClicked: screen.openHelp()
        }
        AppButton {
            id: done
            objectName: "doneButton"
            anchors.right: parent.right
            width: page.w / 2.7
            height: page.w / 25.6
            label: Translation.t(QuizRules.doneKey(page.quizzState))
            labelWeight: Font.Bold
            labelSize: Constans.isLargeScreen ? page.w / 64 : page.w / 28
            labelColor: Theme.textOnPrimary
            backgroundColor: QuizRules.doneMuted(page.quizzState) ? Theme.quizDoneMuted : Theme.quizDone
            radius: QuizRules.doneRadius(Constans.isLargeScreen)
            focusPolicy: Qt.StrongFocus
            onClicked: screen.pressDone()
            Keys.onReturnPressed: screen.pressDone()
            Keys.onEnterPressed: screen.pressDone()
            Accessible.onPressAction: screen.pressDone()
        }
    }
}
