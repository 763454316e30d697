#pragma once

#include "student/media/ScreenAwake.h"

// A keep-awake backend that counts the requests and their releases.
struct FakeAwake : ScreenAwakeBackend
{
    int inhibits = 0;
    int releases = 0;
    std::optional<uint> inhibit(const QString &) override { return uint(++inhibits); }
    void release(uint) override { ++releases; }
};
