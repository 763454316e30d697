pexa_feature(URI Pexa.Teacher.Course
    SOURCES CourseTeacherController.h CourseTeacherController.cpp CourseTeacherChanges.cpp ItemTypeWords.h TreeReplies.h
        TeacherHomeLists.h TeacherHomeLists.cpp
        TeacherCourseLog.h TeacherCourseRoutes.cpp)
