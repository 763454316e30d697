#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Milliseconds on the monotonic clock, the one the start-up benchmark reads when it starts the program.
inline double monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// With PEXA_STARTUP_PROFILE set, a line "profile <step> <ms>" on stdout: where the start's time goes.
inline void startupMark(const char *step)
{
    static const bool on = std::getenv("PEXA_STARTUP_PROFILE") != nullptr;
    if (!on)
        return;
    std::printf("profile %s %.2f\n", step, monotonicMs());
    std::fflush(stdout);
}
