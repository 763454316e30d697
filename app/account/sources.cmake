pexa_feature(URI Pexa.Account SOURCES MyDrawerController.h ProfileController.h AccountRoutes.cpp AccountStartup.cpp)
