pexa_app_sources(SOURCES
    Controller.h
    ControllerRegistry.cpp ControllerRegistry.h
    Property.h
    SelfRegistration.h
    Session.cpp Session.h
)
