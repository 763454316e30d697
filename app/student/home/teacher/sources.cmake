pexa_feature(URI Pexa.Student.Home SOURCES TeacherBoxState.h TeacherBoxState.cpp HomeTeachers.cpp)
