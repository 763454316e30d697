pexa_app_sources(SOURCES HomeController.h HomeController.cpp HomeRoutes.cpp)
