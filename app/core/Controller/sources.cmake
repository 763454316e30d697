# The start-up requests, the version record and the teacher upload queue.
pexa_app_sources(SOURCES MainController.h MainController.cpp)
