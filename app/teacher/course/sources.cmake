pexa_feature(URI Pexa.Teacher.Course
    SOURCES CourseTeacherController.h CourseTeacherController.cpp TeacherHomeLists.h TeacherHomeLists.cpp
        TeacherCourseLog.h TeacherCourseRoutes.cpp)
