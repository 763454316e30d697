pexa_feature(URI Pexa.Student.Quizzes
    SOURCES QuizzeController.h QuizzeController.cpp
    QML QuisseWidget.qml StartQuizzDialog.qml)
