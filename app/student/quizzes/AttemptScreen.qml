pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// A quiz's attempts: one card each with its mark, or its ring and Resume; a
// card opens the attempt's review. "Try again now" starts a new attempt while
// attempts are left.
Item {
    id: page
    objectName: "attemptScreen"
    focus: true
    readonly property real w: AppShell.width
    readonly property alias pageState: screen
    readonly property QuizzeController controller: screen.controller
    // Its lists, read untyped (their model type is not declared to QML).
    readonly property var rows: screen.controller
    readonly property bool loading: controller.isAttemptsLoading

    QuizReviewState {
        id: screen
    }

    StackView.onActivated: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageGround
    }

    QuizzAppBar {
        id: appBar
        width: parent.width
        height: QuizRules.appBarHeight(page.w, 0, AppShell.language)
        questionTools: false
        title: Translation.t("Review")
        onBackTapped: screen.close()
    }

    Flickable {
        id: body
        objectName: "attemptsBody"
        anchors.top: appBar.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: page.w / 40
            width: body.width - 2 * x
            topPadding: page.w / 80
            bottomPadding: page.w / 80
            spacing: page.w / 100

            Repeater {
                model: page.loading ? 6 : 0
                AppLoading {
                    objectName: "attemptLoading"
                    width: column.width
                    height: Math.max(64, page.w / 17)
                    radius: 12
                }
            }
            Repeater {
                objectName: "attemptCards"
                model: page.loading ? null : page.rows.attemptsList
                WeaknessWidget {
                    required property int index
                    required property var record
                    objectName: "attemptCard" + index
                    readonly property var no: record.no
                    width: column.width
                    isAttempt: true
                    title: QuizRules.attemptTitle(no, AppShell.language)
                    count: record.flagged_count ?? 0
                    answeredQuestions: record.answered_questions
                    questionsCount: record.questions_count
                    mark: record.mark
                    canResume: no !== null && no !== undefined
                    onTap: screen.openAttempt(no, title)
                    onResume: screen.resume(no)
                }
            }
            NoItemsWidget {
                objectName: "noAttempts"
                visible: !page.loading && page.rows.attemptsList.count === 0
                width: column.width
                height: visible ? (page.Window.height > 0 ? page.Window.height : 768) - appBar.height - bottomBar.height
                                : 0
                image: "assets/images/no_questions.svg"
                title: Translation.t("No Questions found")
                hideButton: true
            }
        }
    }

    Item {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: screen.showTryAgain ? tryAgain.height + page.w / 40 : 0
        AppButton {
            id: tryAgain
            objectName: "tryAgainButton"
            visible: screen.showTryAgain
            anchors.centerIn: parent
            width: page.w / 3
            height: page.w / 28
            label: Translation.t("Try again now")
            labelWeight: Font.Bold
            labelSize: page.w / 90
            backgroundColor: Theme.quizDone
            radius: QuizRules.doneRadius(Constans.isLargeScreen)
            onClicked: screen.tryAgain(true)
        }
    }
}
