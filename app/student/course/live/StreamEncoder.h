#pragma once

#include "student/course/live/LiveConfig.h"

#include <QString>
#include <cstdint>
#include <memory>

struct AVFrame;

// Encodes pictures (H.264) and sound (AAC) and muxes them as FLV onto an RTMP
// address, or onto nothing when measuring. Used from one thread; interrupt()
// may come from another.
class StreamEncoder
{
public:
    explicit StreamEncoder(LiveConfig config);
    ~StreamEncoder();
    StreamEncoder(const StreamEncoder &) = delete;
    StreamEncoder &operator=(const StreamEncoder &) = delete;

    // Opens the encoders and the muxer; an empty address writes to nowhere.
    // Refuses any address that is not RTMP(S). False with error().
    bool open(const QString &address);
    // A picture of any size and pixel format, `timeUs` after the start.
    // False when the write failed (the connection is gone).
    bool writeVideo(const AVFrame *picture, int64_t timeUs);
    // Interleaved float samples at the configured rate and channel count.
    bool writeAudio(const float *interleaved, int frames);
    // Ends the stream (trailer when the connection still stands) and frees everything.
    void close();
    // Makes a blocking connect or write give up.
    void interrupt();

    bool isOpen() const;
    QString error() const;
    // Pictures that came too late for their frame slot.
    int droppedFrames() const;
    int encodedFrames() const;
    int64_t audioWrittenUs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
