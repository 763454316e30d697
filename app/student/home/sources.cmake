pexa_feature(URI Pexa.Student.Home SOURCES HomeController.h HomeController.cpp HomeRoutes.cpp HomeStartup.cpp
    HomeSectionRules.h HomeSectionRules.cpp HomeWindowHandler.h HomeWindowHandler.cpp)
