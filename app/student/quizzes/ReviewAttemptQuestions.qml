pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Quizzes

// One attempt's review: the tabs All / Mistakes / Flagged, the chips of the
// chosen tab, then the chosen question with the student's and the right
// answer. While a request runs only the loading animation shows.
Item {
    id: page
    objectName: "reviewAttemptQuestions"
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
        visible: page.loading
        anchors.top: appBar.bottom
        width: parent.width
    }

    Column {
        id: top
        visible: !page.loading
        anchors.top: appBar.bottom
        width: parent.width

        Row {
            id: tabs
            width: parent.width
            Repeater {
                model: [{key: "All", type: QuizzeController.AttemptType.all},
                        {key: "Mistakes", type: QuizzeController.AttemptType.mistake},
                        {key: "Flagged", type: QuizzeController.AttemptType.flagged}]
                Tappable {
                    id: tab
                    required property var modelData
                    readonly property bool selected: page.controller.attemptType === modelData.type
                    objectName: "tab" + modelData.key
                    width: tabs.width / 3
                    height: Math.max(40, page.w / 30)
                    text: Translation.t(modelData.key)
                    Accessible.checkable: true
                    Accessible.checked: selected
                    onClicked: screen.filter(modelData.type)
                    contentItem: Item {
                        Label {
                            anchors.centerIn: parent
                            text: tab.text
                            font.weight: tab.selected ? Font.Bold : Font.Medium
                            font.pixelSize: Math.max(14, page.w / 90)
                            color: tab.selected ? Theme.quizTabSelected : Theme.quizTabIdle
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: tab.selected ? 2.3 : 1
                            color: tab.selected ? Theme.quizTabSelected : Theme.quizTabLine
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: tab.visualFocus
                            color: "transparent"
                            border.color: Theme.primary
                            border.width: 2
                        }
                    }
                }
            }
        }
        Item { width: 1; height: page.w / 120 }
        QuestionsList {
            objectName: "questionsList"
            width: parent.width
            height: implicitHeight
            model: page.loading ? null : page.rows.selectedQuestions
            selectedIndex: page.controller.selectedQuestionIndex
            onSelect: (position, questionId) => screen.select(position, questionId)
        }
        Item { width: 1; height: page.w / 120 }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.quizDivider
        }
    }

    ReviewQuestionBody {
        visible: !page.loading
        reviewState: screen
        anchors.top: top.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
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
            onClicked: screen.tryAgain(false)
        }
    }
}
