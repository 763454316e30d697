pexa_app_sources(SOURCES
    Constans.cpp Constans.h
    Enums.h
    Name.cpp Name.h
    Settings.cpp Settings.h
)
