pexa_feature(URI Pexa.Student.Course
    USES Pexa.Student.Catalogue Pexa.Student.Media Pexa.Student.Quizzes
    SOURCES CoursePages.h CourseController.h CourseController.cpp ZavLiveStreamingController.h CourseStartup.cpp
        CourseLectureTabs.cpp WatchTracker.h WatchTracker.cpp
        ZavLiveStreamingController.cpp StreamScreenState.h StreamScreenState.cpp LiveRoutes.cpp CoursePages.cpp
    QML StreamScreen.qml CountDownWidget.qml StreamDialogBox.qml
        StreamDisconnectedBackdrop.qml StreamConfirmStop.qml
    LIBS pexa_live)
