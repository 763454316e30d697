pexa_app_sources(SOURCES AppForeground.cpp AppForeground.h ResidentMemory.h StartupProfile.h)
