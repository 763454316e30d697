pexa_feature(URI Pexa.Student.Quizzes
    SOURCES QuizzesPages.h QuizzeController.h QuizzeController.cpp
    QML QuisseWidget.qml StartQuizzDialog.qml)
