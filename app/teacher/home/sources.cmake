pexa_feature(URI Pexa.Teacher.Home
    USES Pexa.Account Pexa.Teacher.Course
    SOURCES HomeTeacherController.h HomeTeacherStories.cpp HomeTeacherLists.cpp TeacherHomeLog.h
        HomeTeacherRoutes.cpp HomeTeacherStartup.cpp TeacherStartPage.h TeacherStartPage.cpp
        SeeAllTeacherPage.h SeeAllTeacherPage.cpp
        activeclass/ActiveClassController.h activeclass/ActiveClassController.cpp
    QML TeacherStart.qml TeacherTile.qml TeacherCardRow.qml SeeAllTeacher.qml)
