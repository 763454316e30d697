pexa_feature(URI Pexa.Teacher.Course SOURCES CourseTeacherController.h CourseTeacherController.cpp)
