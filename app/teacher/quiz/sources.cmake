pexa_feature(URI Pexa.Teacher.Quiz
    SOURCES QuizzTeacherLog.h QuizzTeacherLog.cpp MathField.h MathField.cpp
        InsertQuestionMathState.h InsertQuestionMathState.cpp QuizzSheets.h QuizzSheets.cpp
    QML InsertQuestionMath.qml MathFieldBox.qml MathKeyboard.qml)
