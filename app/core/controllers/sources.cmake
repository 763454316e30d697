# The language, deep-link and connectivity controllers; the start-up requests,
# the version record and the teacher upload queue.
pexa_app_sources(SOURCES
    AppController.cpp AppController.h
    DeepLinkingController.h
    ConnectionManagerController.cpp ConnectionManagerController.h
    MainController.h MainController.cpp
    UploadQueue.h UploadQueue.cpp
)
