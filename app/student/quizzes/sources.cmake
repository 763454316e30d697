pexa_feature(URI Pexa.Student.Quizzes
    SOURCES QuizzesPages.h QuizzeController.h QuizzeController.cpp QuizHelp.h QuizHelp.cpp QuizRules.h QuizRules.cpp
        QuizzScreenState.h QuizzScreenState.cpp WatchVideoScreenState.h WatchVideoScreenState.cpp
        QuizReviewState.h QuizReviewState.cpp FinalScoreState.h FinalScoreState.cpp QuizRoutes.cpp
    QML QuisseWidget.qml StartQuizzDialog.qml QuizzScreen.qml QuizzAppBar.qml QuizzTimeLineWidget.qml
        QuestionScreenContent.qml AnswerWidget.qml HelpButton.qml QuizzInfoDialog.qml WatchVideoScreen.qml
        AttemptScreen.qml ReviewAttemptQuestions.qml ReviewQuestionScreen.qml ReviewQuestionBody.qml
        WeaknessWidget.qml QuestionWidget.qml QuestionsList.qml FinalScoreScreen.qml MyWeaknessScreen.qml)
