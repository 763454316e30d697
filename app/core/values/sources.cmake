pexa_app_sources(SOURCES
    Constans.cpp Constans.h
    DynamicLinks.cpp DynamicLinks.h
    Enums.h
    Name.cpp Name.h
    Settings.cpp Settings.h
)
