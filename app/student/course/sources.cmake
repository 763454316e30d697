pexa_feature(URI Pexa.Student.Course
    SOURCES CourseController.h CourseController.cpp ZavLiveStreamingController.h CourseStartup.cpp
        ZavLiveStreamingController.cpp StreamScreenState.h StreamScreenState.cpp LiveRoutes.cpp
    QML StreamScreen.qml CountDownWidget.qml StreamDialogBox.qml
        StreamDisconnectedBackdrop.qml StreamConfirmStop.qml
    LIBS pexa_live)
