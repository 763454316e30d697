pexa_feature(URI Pexa.Teacher.Home
    USES Pexa.Account Pexa.Teacher.Course
    SOURCES HomeTeacherController.h HomeTeacherHome.cpp HomeTeacherStories.cpp HomeTeacherLists.cpp TeacherHomeLog.h
        TeacherHomeFetch.h ChartRules.h ChartRules.cpp
        HomeTeacherRoutes.cpp HomeTeacherStartup.cpp TeacherStartPage.h TeacherStartPage.cpp
        SeeAllTeacherPage.h SeeAllTeacherPage.cpp
        activeclass/ActiveClassController.h activeclass/ActiveClassController.cpp
    QML TeacherStart.qml TeacherTile.qml TeacherCardRow.qml SeeAllTeacher.qml ChartWidget.qml)
