pexa_app_sources(SOURCES AppLifecycle.cpp AppLifecycle.h)
