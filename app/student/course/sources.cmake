pexa_feature(URI Pexa.Student.Course SOURCES CourseController.h ZavLiveStreamingController.h CourseStartup.cpp)
