# Wall time and ticks, replaceable in tests.
pexa_app_sources(SOURCES Clock.cpp Clock.h)
