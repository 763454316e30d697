pexa_feature(URI Pexa.Teacher.Quiz
    USES Pexa.Teacher.Course
    SOURCES QuizzTeacherLog.h QuizzTeacherLog.cpp QuizzAuthorRules.h QuizzAuthorRules.cpp QuizzTeacherController.h
        QuizzTeacherController.cpp QuizzTeacherRoutes.cpp MathField.h MathField.cpp
        InsertQuestionMathState.h InsertQuestionMathState.cpp QuizzSheets.h QuizzSheets.cpp
        NewQuizzesPage.h NewQuizzesPage.cpp EditAnswerState.h EditAnswerState.cpp
        QuestionFormState.h QuestionFormState.cpp
    QML InsertQuestionMath.qml MathFieldBox.qml MathKeyboard.qml NewQuizzes.qml QuizzeItem.qml
        QuizzeTypeBottomSheet.qml AnswerItem.qml EditAnswerBottomSheet.qml EquationField.qml EquationControl.qml
        QuestionImageZone.qml QuestionFormLabel.qml QuestionFormPage.qml ChooseTheAnswerQuestion.qml
        RightAndWrongQuestion.qml)
