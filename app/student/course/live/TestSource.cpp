/*
 * Runs an FFmpeg filter graph as if it were an input file and decodes its two streams into items.
 * open() builds the graph, the demuxer and one decoder per stream; read() then alternates between
 * draining the decoders and feeding them packets until a frame comes out. One AVFrame is reused
 * for all items, so pictures are lent while sound is copied. close() also clears up a
 * half-finished open().
 */
#include "student/course/live/TestSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

TestSource::~TestSource() { close(); }

bool TestSource::open(const LiveConfig &config)
{
    // Lets an open source be opened again with another configuration without leaking the first.
    close();
    static const bool registered = [] {
        avdevice_register_all();
        return true;
    }();
    Q_UNUSED(registered);
    const AVInputFormat *lavfi = av_find_input_format("lavfi");
    if (!lavfi) {
        m_error = QStringLiteral("no lavfi input");
        return false;
    }
    // The labels out0 and out1 become streams 0 and 1. The sound is forced to packed float stereo
    // because read() takes the first data plane as interleaved floats.
    const QByteArray graph = QStringLiteral("testsrc2=size=%1x%2:rate=%3,format=yuv420p[out0];"
                                            "sine=frequency=440:sample_rate=%4,"
                                            "aformat=sample_fmts=flt:channel_layouts=stereo[out1]")
                                 .arg(config.width)
                                 .arg(config.height)
                                 .arg(config.fps)
                                 .arg(config.sampleRate)
                                 .toLatin1();
    int rc = avformat_open_input(&m_input, graph.constData(), lavfi, nullptr);
    if (rc < 0 || avformat_find_stream_info(m_input, nullptr) < 0) {
        m_error = QStringLiteral("test source did not open");
        close();
        return false;
    }
    // Stops at two streams, the size of m_decoders.
    for (unsigned i = 0; i < m_input->nb_streams && i < 2; ++i) {
        const AVCodecParameters *par = m_input->streams[i]->codecpar;
        const AVCodec *codec = avcodec_find_decoder(par->codec_id);
        m_decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(m_decoders[i], par);
        if (!codec || avcodec_open2(m_decoders[i], codec, nullptr) < 0) {
            m_error = QStringLiteral("test source decoder");
            close();
            return false;
        }
        if (par->codec_type == AVMEDIA_TYPE_VIDEO)
            m_videoIndex = int(i);
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    return m_videoIndex >= 0;
}

void TestSource::close()
{
    // FFmpeg's free functions accept null and reset the pointer, so this works after a partial
    // open() and when called twice.
    for (auto &d : m_decoders)
        avcodec_free_context(&d);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    if (m_input)
        avformat_close_input(&m_input);
    m_videoIndex = -1;
}

bool TestSource::read(Item &item)
{
    if (!m_input)
        return false;
    for (;;) {
        // A decoder may still hold a frame from the last packet.
        for (int i = 0; i < 2; ++i) {
            if (!m_decoders[i])
                continue;
            // Draining comes before any new packet, so a decoder has room when one is sent. Each
            // call also releases the frame's previous content, which ends the life of the picture
            // handed out before.
            if (avcodec_receive_frame(m_decoders[i], m_frame) == 0) {
                const AVStream *stream = m_input->streams[i];
                const int64_t pts =
                    m_frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : m_frame->best_effort_timestamp;
                // Time is counted from the stream's start in its own units, then rescaled: pts 50
                // with start 0 and a time base of 1/25 gives 2,000,000 µs. A missing timestamp or
                // start counts as 0.
                item.timeUs = av_rescale_q(pts - (stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time),
                                           stream->time_base, AVRational{1, 1'000'000});
                item.isVideo = i == m_videoIndex;
                if (item.isVideo) {
                    item.picture = m_frame;
                    item.frames = 0;
                } else {
                    item.picture = nullptr;
                    item.frames = m_frame->nb_samples;
                    const int channels = m_frame->ch_layout.nb_channels;
                    const auto *data = reinterpret_cast<const float *>(m_frame->data[0]);
                    // 1024 stereo frames make 2048 floats, copied so that the item doesn't depend
                    // on m_frame.
                    item.samples.assign(data, data + size_t(item.frames) * channels);
                }
                return true;
            }
        }
        // The packet is reused, so its last content is released before the next read fills it.
        av_packet_unref(m_packet);
        if (av_read_frame(m_input, m_packet) < 0) {
            m_error = QStringLiteral("test source ended");
            return false;
        }
        const int index = m_packet->stream_index;
        if (index < 0 || index > 1 || !m_decoders[index])
            continue;
        if (avcodec_send_packet(m_decoders[index], m_packet) < 0) {
            m_error = QStringLiteral("test source decode");
            return false;
        }
    }
}
