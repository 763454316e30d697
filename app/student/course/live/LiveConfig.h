#pragma once

#include <QString>

// What the broadcast sends: 720p at 30 frames/s and 2 Mbit/s, AAC stereo at
// 44.1 kHz and 128 kbit/s, with the microphone cleaned of echo and noise.
struct LiveConfig
{
    int width = 1280;
    int height = 720;
    int fps = 30;
    int videoBitrate = 2'000'000;
    int audioBitrate = 128'000;
    int sampleRate = 44'100;
    int channels = 2;
    bool echoCancellation = true;
    bool noiseSuppression = true;
};

// Where the picture and sound come from. Machines without a camera (test
// runs, build hosts) choose the generated test picture and tone with
// PEXA_LIVE_SOURCE=test.
enum class LiveSource { Camera, TestPattern };
LiveSource liveSourceSetting();
