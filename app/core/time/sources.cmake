# Wall time and ticks, replaceable in tests; one-shot delays on them.
pexa_app_sources(SOURCES Clock.cpp Clock.h ClockTimer.h ClockTimer.cpp)
