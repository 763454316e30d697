pexa_app_sources(SOURCES MyDrawerController.h ProfileController.h AccountRoutes.cpp)
