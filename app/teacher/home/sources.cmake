pexa_feature(URI Pexa.Teacher.Home
    USES Pexa.Account Pexa.Student.Home Pexa.Student.Search Pexa.Teacher.Billing Pexa.Teacher.Course
    SOURCES HomeTeacherController.h HomeTeacherHome.cpp HomeTeacherStories.cpp HomeTeacherLists.cpp TeacherHomeLog.h
        TeacherHomeFetch.h ChartRules.h ChartRules.cpp
        HomeTeacherRoutes.cpp HomeTeacherStartup.cpp HomePageTeacherState.h HomePageTeacherState.cpp
        SeeAllTeacherPage.h SeeAllTeacherPage.cpp
        activeclass/ActiveClassController.h activeclass/ActiveClassController.cpp
        activeclass/ActiveClassRules.h activeclass/ActiveClassRules.cpp
        activeclass/ActiveClassPages.h activeclass/ActiveClassPages.cpp
    QML HomePageTeacher.qml TitleWidgetLoader.qml CourseTeacherLoading.qml TeacherDrawerContent.qml TeacherCardRow.qml
        SeeAllTeacher.qml SeeAllUploads.qml ChartWidget.qml
        search/SearchTeacherPage.qml search/SearchAdvTeacher.qml search/SearchTeacherCourse.qml
        search/SubLectureTeacherWidget.qml search/CategoryLine.qml
        activeclass/NewActiveCourse.qml activeclass/SessionWedjet.qml activeclass/SessionBox.qml
        activeclass/SessionItem.qml activeclass/EditSession.qml activeclass/ActiveClassDetails.qml
        activeclass/ActiveClassMembers.qml activeclass/SessionInAtiveClass.qml
        activeclass/RowStudentInActiveClass.qml)
