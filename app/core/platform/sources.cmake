pexa_app_sources(SOURCES AppForeground.cpp AppForeground.h ResidentMemory.h StartupProfile.h)
pexa_app_sources(SOURCES InstanceLock.cpp InstanceLock.h)
