pexa_feature(URI Pexa.Teacher.Home SOURCES HomeTeacherController.h HomeTeacherRoutes.cpp HomeTeacherStartup.cpp)
