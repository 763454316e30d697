#pragma once

#include "student/course/live/LiveConfig.h"

#include <QString>
#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// FFmpeg's generated test picture and tone, for machines without a camera:
// 4:2:0 pictures of the configured size and rate, interleaved float stereo
// sound. Reads as fast as asked; the caller paces it.
class TestSource
{
public:
    struct Item
    {
        bool isVideo = false;
        int64_t timeUs = 0;
        const AVFrame *picture = nullptr; // valid until the next read
        std::vector<float> samples;       // interleaved
        int frames = 0;
    };

    TestSource() = default;
    ~TestSource();
    TestSource(const TestSource &) = delete;
    TestSource &operator=(const TestSource &) = delete;

    bool open(const LiveConfig &config);
    void close();
    bool isOpen() const { return m_input != nullptr; }
    // The next picture or sound block; false at a read failure.
    bool read(Item &item);
    QString error() const { return m_error; }

private:
    AVFormatContext *m_input = nullptr;
    AVCodecContext *m_decoders[2] = {nullptr, nullptr};
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    int m_videoIndex = -1;
    QString m_error;
};
