pexa_feature(URI Pexa.Account SOURCES MyDrawerController.h MyDrawerController.cpp ProfileController.h AccountRoutes.cpp AccountStartup.cpp)
