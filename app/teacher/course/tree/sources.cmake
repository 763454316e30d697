# The course tree's pages and content cards.
pexa_feature(URI Pexa.Teacher.Course
    SOURCES TeacherCardRules.h TeacherCardRules.cpp TeacherTreeRules.h TeacherTreeRules.cpp
        DetailsCoursePage.h DetailsCoursePage.cpp DetailsSubCoursePage.h DetailsSubCoursePage.cpp
        CurrentCoursesPage.h CurrentCoursesPage.cpp TreePageState.h TreePageState.cpp
    QML CourseTeacher.qml SubCourseTeacher.qml ServiceTeacher.qml LectureTeacher.qml TeacherCardSettings.qml
        TeacherPriceBadge.qml TeacherLecturesCount.qml TeacherFigure.qml TeacherCardsPlaceholder.qml
        DetailsCourse.qml DetailsSubCourse.qml CurrentCourses.qml)
