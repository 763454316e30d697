pexa_feature(URI Pexa.Student.Home SOURCES HomeController.h HomeController.cpp HomeCart.cpp HomeRoutes.cpp HomeStartup.cpp
    QML ChangeLevelBottomSheet.qml ChangeLevelBox.qml)
