pexa_feature(URI Pexa.Student.Course
    SOURCES CourseController.h CourseController.cpp ZavLiveStreamingController.h CourseStartup.cpp CourseRoutes.cpp
    QML ConfirmationPlaceholder.qml)
