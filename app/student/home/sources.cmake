pexa_feature(URI Pexa.Student.Home SOURCES HomeController.h HomeController.cpp HomeRoutes.cpp HomeStartup.cpp
    QML ChangeLevelBottomSheet.qml ChangeLevelBox.qml)
