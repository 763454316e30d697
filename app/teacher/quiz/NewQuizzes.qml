import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Teacher.Course
import Pexa.Teacher.Quiz

// The quiz of a lecture: its names and replays, then (once the quiz exists)
// "New question" and its questions in order, dragged by their handles; "Next"
// creates the quiz, "Save" keeps its names and replays.
Rectangle {
    id: page
    objectName: "newQuizzesPage"
    color: Theme.background
    focus: true
    readonly property real w: AppShell.width
    readonly property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property NewQuizzesState pageState: quiz
    readonly property QuizzTeacherController controller: quiz.controller
    readonly property bool loading: quiz.fromUpdate && (controller ? controller.isLoading : true)
    // The same controller untyped, for its list model (RecordListModel has no QML type of its own).
    readonly property var lists: controller
    readonly property bool hasQuestions: quiz.fromUpdate && lists !== null && lists.questions.count > 0
    readonly property real fieldWidth: Math.min(w * 0.7, 900)
    readonly property real rowHeight: Constans.isLargeScreen ? w / 9 : w / 3.5
    property bool started: false

    NewQuizzesState { id: quiz }

    Component.onCompleted: {
        quiz.arguments = Router.pageArguments
        page.forceActiveFocus()
    }
    Connections {
        target: page.Window.window
        enabled: !page.started
        function onFrameSwapped() {
            page.started = true
            quiz.start()
        }
    }

    Keys.onEscapePressed: AppOverlay.backStep()
    Keys.onBackPressed: AppOverlay.backStep()

    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    GlobalAppbar {
        id: plainBar
        objectName: "plainAppbar"
        visible: page.loading
        z: 2
        title: ""
        labels: []
    }
    MyCusAppbar {
        id: crumbBar
        objectName: "quizAppbar"
        visible: !page.loading
        z: 2
        title: quiz.title
        labels: quiz.crumbLabels
        targets: quiz.crumbTargets
        idCourses: quiz.courseId
        fromTeacher: true
    }

    LoaderView {
        objectName: "quizLoading"
        visible: page.loading
        anchors.top: plainBar.bottom
        width: parent.width
    }

    Flickable {
        id: body
        objectName: "quizBody"
        visible: !page.loading
        anchors.top: crumbBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 60
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.fieldWidth
            topPadding: 24
            spacing: 18

            CourseFormField {
                objectName: "quizNameEnField"
                width: parent.width
                label: Translation.t("Quizzes Name")
                text: page.controller ? page.controller.nameEnController : ""
                onEdited: (text) => page.controller.nameEnController = text
            }
            CourseFormField {
                objectName: "quizNameArField"
                width: parent.width
                label: Translation.t("Arabic Quizzes Name")
                rightToLeft: true
                text: page.controller ? page.controller.nameArController : ""
                onEdited: (text) => page.controller.nameArController = text
            }
            CourseFormField {
                id: replays
                objectName: "quizReplaysField"
                width: parent.width
                label: Translation.t("Number of Replays")
                digits: true
                text: page.controller ? page.controller.replaysController : ""
                onEdited: (text) => page.controller.replaysController = text
            }

            MyDivider {
                objectName: "quizDivider"
                visible: quiz.fromUpdate
                width: parent.width
                compact: true
            }
            Tappable {
                id: newQuestion
                objectName: "newQuestionButton"
                visible: quiz.fromUpdate
                width: parent.width
                height: 44
                text: Translation.t("New question")
                onClicked: quiz.openTypeSheet()
                Row {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle {
                        width: 28
                        height: 28
                        radius: 14
                        color: Theme.brand
                        AppIcon {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            asset: "assets/images/plus.svg"
                            vector: true
                        }
                    }
                    Label {
                        objectName: "newQuestionLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: newQuestion.text
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.brand
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    visible: newQuestion.activeFocus
                    color: "transparent"
                    radius: 8
                    border.width: 2
                    border.color: Theme.brand
                }
            }

            // The page scrolls the list; the space after the rows is the group's blank item.
            DragDropLists {
                objectName: "questionList"
                visible: page.hasQuestions
                width: parent.width
                height: visible ? implicitHeight : 0
                groups: page.controller ? page.controller.questionLists : null
                cards: ({ QuizzeItem: questionCard })
                selfScrolling: false
                rowHeight: page.rowHeight
                onItemReorder: (oldItem, oldGroup, newItem, newGroup) =>
                    page.controller.onItemReorderCurrentCourses(oldItem, oldGroup, newItem, newGroup)
                onListReorder: (oldGroup, newGroup) => page.controller.onListReorderCurrentCourses(oldGroup, newGroup)
            }

            AppButton {
                objectName: "quizMainButton"
                width: parent.width
                height: 52
                label: quiz.fromUpdate ? Translation.t("Save") : Translation.t("Next")
                labelSize: 18
                opacity: page.controller && page.controller.saving ? 0.6 : 1
                onClicked: quiz.submit()
            }
        }
    }

    Component {
        id: questionCard
        QuizzeItem {
            onOpened: (id, multi) => quiz.openQuestion(id, multi)
            onDeleted: (id) => quiz.deleteQuestion(id)
        }
    }
}
