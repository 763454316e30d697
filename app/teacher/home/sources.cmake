pexa_feature(URI Pexa.Teacher.Home SOURCES HomeTeacherController.h HomeTeacherStories.cpp HomeTeacherRoutes.cpp HomeTeacherStartup.cpp
    QML TeacherHomePlaceholder.qml)
