pexa_app_sources(SOURCES
    Controller.h
    ControllerRegistry.cpp ControllerRegistry.h
    Detached.cpp Detached.h
    LeavingPage.cpp LeavingPage.h
    Property.h
    SelfRegistration.h
    LevelTree.cpp LevelTree.h
    Session.cpp Session.h
)
