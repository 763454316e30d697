pexa_feature(URI Pexa.Teacher.Home
    USES Pexa.Account
    SOURCES HomeTeacherController.h HomeTeacherStories.cpp HomeTeacherRoutes.cpp HomeTeacherStartup.cpp
    QML TeacherStart.qml)
