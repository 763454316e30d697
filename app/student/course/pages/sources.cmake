pexa_feature(URI Pexa.Student.Course
    SOURCES CoursePageRules.h CoursePageRules.cpp CoursePageFlows.h CoursePageFlows.cpp)
