/*
 * Turns raw pictures and sound into H.264 and AAC packets and writes them as FLV to an RTMP
 * connection or a sink that discards them. open() builds the muxer, both encoders and the output,
 * then writes the header, which unlocks writeVideo() and writeAudio(). Both feed send(), which
 * drains an encoder into the muxer. A failure is sticky: later writes return false until open() is
 * called again. Apart from the atomic stop flag, the state has no locking.
 */
#include "student/course/live/StreamEncoder.h"

#include "student/course/live/IngestAddress.h"

#include <QLoggingCategory>
#include <atomic>
#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

Q_LOGGING_CATEGORY(lcLiveEncoder, "pexa.live.encoder")

namespace {
QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Claims that the whole block was written, so encoding and muxing run just as they would with a
// server.
int writeNothing(void *, uint8_t *, int size) { return size; }
}

// Holds the FFmpeg objects as raw pointers that release() frees. The two streams belong to the
// muxer context and are never freed on their own.
struct StreamEncoder::Impl
{
    LiveConfig config;
    AVFormatContext *out = nullptr;
    AVCodecContext *video = nullptr;
    AVCodecContext *audio = nullptr;
    AVStream *videoStream = nullptr;
    AVStream *audioStream = nullptr;
    AVFrame *scaled = nullptr;
    AVFrame *sound = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
    // Tells release() how the output was made, since a custom one and an opened connection are
    // freed differently.
    bool customIo = false;
    bool headerWritten = false;
    bool failed = false;
    // Atomic because interrupt() sets it from another thread while FFmpeg polls it during blocking
    // calls.
    std::atomic<bool> stop{false};
    QString error;
    // In frame slots of 1/fps second; -1 means no picture has been taken yet.
    int64_t lastVideoPts = -1;
    // Samples per channel handed to the encoder so far, which is also the timestamp of the next
    // sound frame.
    int64_t audioSamples = 0;
    std::vector<float> pending; // interleaved, fewer than one AAC frame
    int dropped = 0;
    int encoded = 0;

    // FFmpeg gives up a blocking operation when this returns non-zero.
    static int interrupted(void *self) { return static_cast<Impl *>(self)->stop.load() ? 1 : 0; }

    bool fail(const QString &what, int code)
    {
        error = what + QLatin1String(": ") + avError(code);
        failed = true;
        return false;
    }

    bool openVideo()
    {
        const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
        if (!codec)
            return fail(QStringLiteral("no H.264 encoder"), AVERROR_ENCODER_NOT_FOUND);
        video = avcodec_alloc_context3(codec);
        video->width = config.width;
        video->height = config.height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, config.fps};
        video->framerate = AVRational{config.fps, 1};
        video->bit_rate = config.videoBitrate;
        video->rc_max_rate = config.videoBitrate;
        // The buffer is counted in bits, so using the bit rate allows one second's worth:
        // 2,000,000 bits at 2 Mbit/s.
        video->rc_buffer_size = config.videoBitrate;
        video->gop_size = config.fps * 2; // a key frame every 2 s, as ingest servers expect
        // Without B-frames, packets leave in picture order and nothing waits for a later picture.
        video->max_b_frames = 0;
        // Must be set before avcodec_open2(), which then puts the codec setup into extradata for
        // the container header.
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        const int rc = avcodec_open2(video, codec, &options);
        av_dict_free(&options);
        if (rc < 0)
            return fail(QStringLiteral("H.264 encoder"), rc);
        videoStream = avformat_new_stream(out, nullptr);
        videoStream->time_base = video->time_base;
        // Copied after the encoder is open, because the extradata exists only then.
        avcodec_parameters_from_context(videoStream->codecpar, video);
        scaled = av_frame_alloc();
        scaled->format = AV_PIX_FMT_YUV420P;
        scaled->width = config.width;
        scaled->height = config.height;
        av_frame_get_buffer(scaled, 0);
        return true;
    }

    bool openAudio()
    {
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec)
            return fail(QStringLiteral("no AAC encoder"), AVERROR_ENCODER_NOT_FOUND);
        audio = avcodec_alloc_context3(codec);
        audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio->sample_rate = config.sampleRate;
        av_channel_layout_default(&audio->ch_layout, config.channels);
        audio->bit_rate = config.audioBitrate;
        audio->time_base = AVRational{1, config.sampleRate};
        if (out->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int rc = avcodec_open2(audio, codec, nullptr);
        if (rc < 0)
            return fail(QStringLiteral("AAC encoder"), rc);
        audioStream = avformat_new_stream(out, nullptr);
        audioStream->time_base = audio->time_base;
        avcodec_parameters_from_context(audioStream->codecpar, audio);
        sound = av_frame_alloc();
        sound->format = AV_SAMPLE_FMT_FLTP;
        // A frame size of 0 means the encoder sets none; 1024 samples is used then.
        sound->nb_samples = audio->frame_size > 0 ? audio->frame_size : 1024;
        sound->sample_rate = config.sampleRate;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        av_frame_get_buffer(sound, 0);
        return true;
    }

    // Hands one frame to an encoder and writes the packets it has ready, which may be none. A null
    // frame starts the final flush. Any failure marks the encoder as failed through fail().
    bool send(AVCodecContext *codec, AVStream *stream, const AVFrame *frame)
    {
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0 && rc != AVERROR_EOF)
            return fail(QStringLiteral("encode"), rc);
        while ((rc = avcodec_receive_packet(codec, packet)) >= 0) {
            // The muxer may change a stream's time base when the header is written. FLV counts in
            // milliseconds, so slot 30 at 30 frames/s becomes 1000.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(out, packet); // takes the packet's data
            if (rc < 0)
                return fail(QStringLiteral("write"), rc);
        }
        // EAGAIN means the encoder wants more input and EOF that a flush is complete; both end the
        // loop normally.
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
            return fail(QStringLiteral("encode"), rc);
        return true;
    }

    // Copes with a half-built encoder, since the frees accept null, and with being called twice.
    // The error text, failed flag and counters are left alone so they can still be read
    // afterwards.
    void release()
    {
        if (out) {
            if (customIo) {
                // avio_context_free() does not free the buffer. It is taken from the context
                // because FFmpeg may have replaced the one first passed in.
                av_freep(&out->pb->buffer);
                avio_context_free(&out->pb);
            } else if (out->pb) {
                avio_closep(&out->pb);
            }
            avformat_free_context(out);
            out = nullptr;
        }
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&scaled);
        av_frame_free(&sound);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        // sws_freeContext() leaves the pointer as it was, and a stale one would reach
        // sws_getCachedContext() at the next open.
        scaler = nullptr;
        videoStream = audioStream = nullptr;
        headerWritten = false;
        customIo = false;
        pending.clear();
    }
};

StreamEncoder::StreamEncoder(LiveConfig config) : d(std::make_unique<Impl>())
{
    d->config = config;
    // FFmpeg's own lines may name the ingest address with its key; our log says what failed.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    Q_UNUSED(quiet);
}

StreamEncoder::~StreamEncoder() { close(); }

bool StreamEncoder::open(const QString &address)
{
    // Comes before the resets, because close() reads the failed and stop flags to decide whether
    // the previous stream still gets its trailer.
    close();
    d->failed = false;
    d->error.clear();
    d->stop = false;
    d->lastVideoPts = -1;
    d->audioSamples = 0;
    d->dropped = 0;
    d->encoded = 0;
    // The section drops everything from the last slash on, normally the stream key, so the link
    // itself is checked.
    if (!address.isEmpty() && !ingest::isAcceptable(address.section(QLatin1Char('/'), 0, -2))) {
        d->error = QStringLiteral("not an RTMP address");
        d->failed = true;
        return false;
    }
    int rc = avformat_alloc_output_context2(&d->out, nullptr, "flv", nullptr);
    if (rc < 0 || !d->out)
        return d->fail(QStringLiteral("FLV muxer"), rc);
    d->packet = av_packet_alloc();
    if (!d->openVideo() || !d->openAudio()) {
        d->release();
        return false;
    }
    // Given to the connection as well as the muxer, so that interrupt() can also end a connect
    // that is still waiting.
    const AVIOInterruptCB callback{&Impl::interrupted, d.get()};
    d->out->interrupt_callback = callback;
    if (address.isEmpty()) {
        constexpr int size = 64 * 1024;
        auto *buffer = static_cast<unsigned char *>(av_malloc(size));
        d->out->pb = avio_alloc_context(buffer, size, 1, nullptr, nullptr, writeNothing, nullptr);
        d->out->flags |= AVFMT_FLAG_CUSTOM_IO;
        d->customIo = true;
    } else {
        AVDictionary *options = nullptr;
        av_dict_set(&options, "protocol_whitelist", ingest::kProtocolWhitelist, 0);
        av_dict_set(&options, "rw_timeout", "5000000", 0); // a silent server counts as lost after 5 s
        rc = avio_open2(&d->out->pb, address.toUtf8().constData(), AVIO_FLAG_WRITE, &callback, &options);
        av_dict_free(&options);
        if (rc < 0) {
            // Only scheme and host go into the error, as the address carries the key.
            d->fail(QStringLiteral("connect to ") + ingest::loggable(address), rc);
            d->release();
            return false;
        }
    }
    rc = avformat_write_header(d->out, nullptr);
    if (rc < 0) {
        d->fail(QStringLiteral("stream header"), rc);
        d->release();
        return false;
    }
    d->headerWritten = true;
    return true;
}

bool StreamEncoder::writeVideo(const AVFrame *picture, int64_t timeUs)
{
    if (!d->headerWritten || d->failed)
        return false;
    // Rounds the time to the nearest frame slot. At 30 frames/s, 33,400 µs gives 1.002 and so slot
    // 1; 40,000 µs gives 1.2, slot 1 again, and that picture is dropped. A drop returns true
    // because the connection is still fine.
    const int64_t pts = std::llround(double(timeUs) * d->config.fps / 1e6);
    if (pts <= d->lastVideoPts) {
        ++d->dropped;
        return true;
    }
    // Going from slot 1 to slot 4 adds 2, for slots 2 and 3. Slots before the first picture are
    // not counted.
    if (d->lastVideoPts >= 0)
        d->dropped += int(pts - d->lastVideoPts - 1); // slots no picture reached
    // The encoder may still hold a reference to the last picture's buffer; this gives a fresh one
    // instead of overwriting it.
    if (av_frame_make_writable(d->scaled) < 0)
        return d->fail(QStringLiteral("picture buffer"), AVERROR(ENOMEM));
    // Reuses the scaler while the picture's size and format stay the same and rebuilds it when
    // they change, as after a camera switch.
    d->scaler = sws_getCachedContext(d->scaler, picture->width, picture->height, AVPixelFormat(picture->format),
                                     d->config.width, d->config.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                     nullptr, nullptr);
    if (!d->scaler)
        return d->fail(QStringLiteral("scaler"), AVERROR(EINVAL));
    sws_scale(d->scaler, picture->data, picture->linesize, 0, picture->height, d->scaled->data, d->scaled->linesize);
    d->scaled->pts = pts;
    d->lastVideoPts = pts;
    ++d->encoded;
    return d->send(d->video, d->videoStream, d->scaled);
}

// Collects sound until a full AAC frame is there, as callers may pass any amount. With 1024
// samples per frame, 1500 stereo samples arrive as 3000 floats: 2048 go out and 952 wait for the
// next call.
bool StreamEncoder::writeAudio(const float *interleaved, int frames)
{
    if (!d->headerWritten || d->failed)
        return false;
    const int channels = d->config.channels;
    d->pending.insert(d->pending.end(), interleaved, interleaved + size_t(frames) * channels);
    const int per = d->sound->nb_samples;
    size_t used = 0;
    while (d->pending.size() - used >= size_t(per) * channels) {
        if (av_frame_make_writable(d->sound) < 0)
            return d->fail(QStringLiteral("sound buffer"), AVERROR(ENOMEM));
        // The encoder takes planar sound, one plane per channel, so the interleaved samples are
        // pulled apart here.
        for (int c = 0; c < channels; ++c) {
            auto *plane = reinterpret_cast<float *>(d->sound->data[c]);
            for (int i = 0; i < per; ++i)
                plane[i] = d->pending[used + size_t(i) * channels + c];
        }
        used += size_t(per) * channels;
        // Timestamps come from the sample count alone, not from a clock, so a gap in the input
        // does not show up in them.
        d->sound->pts = d->audioSamples;
        d->audioSamples += per;
        if (!d->send(d->audio, d->audioStream, d->sound))
            return false;
    }
    // Erased once after the loop rather than per frame, which avoids shifting the rest each time.
    d->pending.erase(d->pending.begin(), d->pending.begin() + std::ptrdiff_t(used));
    return true;
}

void StreamEncoder::close()
{
    // Flushing and the trailer need a working connection, so they are skipped after a failure or
    // an interrupt. A second close() finds headerWritten false and does nothing more.
    if (d->headerWritten && !d->failed && !d->stop) {
        d->send(d->video, d->videoStream, nullptr);
        d->send(d->audio, d->audioStream, nullptr);
        av_write_trailer(d->out);
    }
    d->release();
}

// Only raises the flag; it stays up until the next open() clears it.
void StreamEncoder::interrupt() { d->stop = true; }
bool StreamEncoder::isOpen() const { return d->headerWritten && !d->failed; }
QString StreamEncoder::error() const { return d->error; }
int StreamEncoder::droppedFrames() const { return d->dropped; }
int StreamEncoder::encodedFrames() const { return d->encoded; }
// Counts whole frames given to the encoder, not samples still pending: 44,100 samples at 44.1 kHz
// are 1,000,000 µs.
int64_t StreamEncoder::audioWrittenUs() const { return d->audioSamples * 1'000'000 / d->config.sampleRate; }
