pexa_app_sources(SOURCES
    AppEntry.cpp AppEntry.h PexaEntry.h
    AppShell.cpp AppShell.h
)
