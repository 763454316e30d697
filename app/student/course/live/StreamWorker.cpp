/*
 * Feeds one encoder either from a generated test source or from the camera and microphone. With
 * the test source, a timer pulls items and releases them once a shared clock reaches their time;
 * otherwise pictures arrive through cameraFrame() and sound through readMicrophone(). Both ways
 * meet in writePicture() and writeSound(), where a failed write closes the encoder and ends the
 * output. Sent times count from the moment the output opened, so nothing is sent before
 * startOutput(), though test pictures are previewed without it.
 */
#include "student/course/live/StreamWorker.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QImage>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

Q_LOGGING_CATEGORY(lcLiveWorker, "pexa.live")

namespace {
// The X formats map to FFmpeg's "0" variants, whose fourth byte is padding and not alpha.
// AV_PIX_FMT_NONE makes cameraFrame() convert the picture through QImage instead.
AVPixelFormat avFormat(QVideoFrameFormat::PixelFormat f)
{
    switch (f) {
    case QVideoFrameFormat::Format_YUV420P: return AV_PIX_FMT_YUV420P;
    case QVideoFrameFormat::Format_NV12: return AV_PIX_FMT_NV12;
    case QVideoFrameFormat::Format_NV21: return AV_PIX_FMT_NV21;
    case QVideoFrameFormat::Format_YUYV: return AV_PIX_FMT_YUYV422;
    case QVideoFrameFormat::Format_UYVY: return AV_PIX_FMT_UYVY422;
    case QVideoFrameFormat::Format_BGRA8888: return AV_PIX_FMT_BGRA;
    case QVideoFrameFormat::Format_BGRX8888: return AV_PIX_FMT_BGR0;
    case QVideoFrameFormat::Format_RGBA8888: return AV_PIX_FMT_RGBA;
    case QVideoFrameFormat::Format_RGBX8888: return AV_PIX_FMT_RGB0;
    case QVideoFrameFormat::Format_ARGB8888: return AV_PIX_FMT_ARGB;
    case QVideoFrameFormat::Format_XRGB8888: return AV_PIX_FMT_0RGB;
    case QVideoFrameFormat::Format_ABGR8888: return AV_PIX_FMT_ABGR;
    case QVideoFrameFormat::Format_XBGR8888: return AV_PIX_FMT_0BGR;
    default: return AV_PIX_FMT_NONE;
    }
}

// A 4:2:0 picture as a frame the preview's sink shows.
QVideoFrame previewOf(const AVFrame *picture)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(picture->width, picture->height), QVideoFrameFormat::Format_YUV420P));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int p = 0; p < 3; ++p) {
        // Chroma planes are half the size, rounded up: a 5x3 picture has 2 chroma rows of 3 bytes,
        // and rounding down would lose the last column and row. Rows are copied one by one because
        // the two frames can have different strides.
        const int rows = p == 0 ? picture->height : (picture->height + 1) / 2;
        const int bytes = p == 0 ? picture->width : (picture->width + 1) / 2;
        for (int y = 0; y < rows; ++y)
            std::memcpy(frame.bits(p) + y * frame.bytesPerLine(p), picture->data[p] + y * picture->linesize[p],
                        size_t(bytes));
    }
    frame.unmap();
    return frame;
}
}

StreamWorker::StreamWorker(LiveConfig config, LiveSource source) : m_config(config), m_source(source), m_encoder(config)
{
    m_clock.start();
}

StreamWorker::~StreamWorker()
{
    m_encoder.close();
    closeSource();
}

void StreamWorker::abandonOutput()
{
    // Cleared before the interrupt, so that when the blocked write fails, lose() finds the flag
    // already false and stays silent.
    m_outputWanted = false;
    m_encoder.interrupt();
}

bool StreamWorker::openSource()
{
    if (m_source == LiveSource::TestPattern) {
        if (m_test.isOpen())
            return true;
        if (!m_test.open(m_config)) {
            qCWarning(lcLiveWorker) << "test source:" << m_test.error();
            return false;
        }
        // An item left from an earlier opening would point at a frame the test source has since
        // freed.
        m_itemPending = false;
        // Item times start near zero, so the clock they are compared with has to start again with
        // them.
        m_clock.restart();
        if (!m_pacer) {
            m_pacer = new QTimer(this);
            m_pacer->setTimerType(Qt::PreciseTimer);
            m_pacer->setInterval(4);
            connect(m_pacer, &QTimer::timeout, this, &StreamWorker::pace);
        }
        m_pacer->start();
        return true;
    }
    // The camera itself runs on the UI thread; here only the microphone.
    if (m_microphone)
        return true;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) {
        qCInfo(lcLiveWorker) << "no microphone; the stream carries silence";
        return true;
    }
    QAudioFormat format;
    format.setSampleRate(m_config.sampleRate);
    format.setChannelCount(m_config.channels);
    format.setSampleFormat(QAudioFormat::Float);
    // Without float support the device records Int16, and readMicrophone() chooses its conversion
    // by this flag.
    m_micIsFloat = input.isFormatSupported(format);
    if (!m_micIsFloat)
        format.setSampleFormat(QAudioFormat::Int16);
    m_microphone = std::make_unique<QAudioSource>(input, format);
    m_voice = std::make_unique<VoiceProcessing>(m_config.sampleRate, m_config.channels, m_config.echoCancellation,
                                                m_config.noiseSuppression);
    m_micDevice = m_microphone->start();
    if (m_micDevice)
        connect(m_micDevice, &QIODevice::readyRead, this, &StreamWorker::readMicrophone);
    return true;
}

void StreamWorker::closeSource()
{
    if (m_pacer)
        m_pacer->stop();
    m_test.close();
    m_itemPending = false;
    if (m_microphone)
        m_microphone->stop();
    m_microphone.reset();
    // The device belongs to the QAudioSource and went with it, so the pointer is cleared for the
    // test in readMicrophone().
    m_micDevice = nullptr;
    m_voice.reset();
}

void StreamWorker::startOutput(const QString &address)
{
    m_outputWanted = true;
    const bool ok = m_encoder.open(address);
    // Taken after open() returns, so the time spent connecting is not counted. If the clock reads
    // 5 s here, a picture at 5.2 s is sent with the time 200,000 µs.
    m_outputStartUs = m_clock.nsecsElapsed() / 1000;
    m_dropped = 0;
    m_encoded = 0;
    if (!ok)
        m_outputWanted = false;
    Q_EMIT outputStarted(ok, m_encoder.error());
}

void StreamWorker::stopOutput()
{
    m_outputWanted = false;
    m_encoder.close();
}

int64_t StreamWorker::sinceOutputUs() const { return m_clock.nsecsElapsed() / 1000 - m_outputStartUs; }

void StreamWorker::lose()
{
    // Read before close(), so that closing can't change the reason that is reported.
    const QString reason = m_encoder.error();
    m_encoder.close();
    // exchange() reads and clears in one step, so a loss is reported at most once per start, and
    // not at all after stopOutput().
    if (m_outputWanted.exchange(false))
        Q_EMIT connectionLost(reason);
}

// False covers both an output that is not open and a write that has just failed; in the second
// case lose() has already closed the encoder.
bool StreamWorker::writePicture(const AVFrame *picture, int64_t timeUs)
{
    if (!m_encoder.isOpen())
        return false;
    if (!m_encoder.writeVideo(picture, timeUs)) {
        lose();
        return false;
    }
    // Copied into atomics because other threads may ask for the figures while this one encodes.
    m_dropped = m_encoder.droppedFrames();
    m_encoded = m_encoder.encodedFrames();
    return true;
}

bool StreamWorker::writeSound(const float *interleaved, int frames)
{
    if (!m_encoder.isOpen())
        return false;
    if (!m_encoder.writeAudio(interleaved, frames)) {
        lose();
        return false;
    }
    return true;
}

// Hands the test source's pictures and sound on at their own times; pictures
// more than two slots late are skipped so the stream stays in real time.
void StreamWorker::pace()
{
    const int64_t now = m_clock.nsecsElapsed() / 1000;
    const int64_t slotUs = 1'000'000 / m_config.fps;
    // One tick handles at most 64 items, so a long backlog can't hold the thread's event loop; the
    // rest waits for the next tick.
    for (int guard = 0; guard < 64; ++guard) {
        if (!m_itemPending) {
            if (!m_test.read(m_item)) {
                qCWarning(lcLiveWorker) << "test source:" << m_test.error();
                m_pacer->stop();
                return;
            }
            m_itemPending = true;
        }
        // An item that is not due stays pending and no further one is read, since its picture is
        // valid only until the next read.
        if (m_item.timeUs > now)
            return;
        m_itemPending = false;
        // Items dated before the output started are previewed but not sent, as their time relative
        // to the start would be negative.
        const bool sending = m_encoder.isOpen() && m_item.timeUs >= m_outputStartUs;
        if (m_item.isVideo) {
            // At 25 fps a slot is 40,000 µs, so a picture due at 1,000,000 is skipped once the
            // clock is past 1,080,000. Sound has no such test and is sent however late it is.
            if (now - m_item.timeUs > 2 * slotUs)
                continue;
            Q_EMIT previewFrame(previewOf(m_item.picture));
            if (sending)
                writePicture(m_item.picture, m_item.timeUs - m_outputStartUs);
        } else if (sending) {
            writeSound(m_item.samples.data(), m_item.frames);
        }
    }
}

void StreamWorker::cameraFrame(const QVideoFrame &source)
{
    // Cleared before the first return, so that each way out lets the next picture be queued.
    pictureQueued = false;
    if (!m_encoder.isOpen())
        return;
    const int64_t timeUs = sinceOutputUs();
    if (!m_microphone) {
        // No microphone: silence up to the picture, so the muxer never waits for sound.
        const int64_t missingUs = timeUs - m_encoder.audioWrittenUs();
        if (missingUs > 0) {
            // At 48,000 Hz a gap of 40,000 µs gives 1920 frames. The fraction cut off here is not
            // lost, because the next picture measures the gap again from the sound written so far.
            const int frames = int(missingUs * m_config.sampleRate / 1'000'000);
            const std::vector<float> silence(size_t(frames) * m_config.channels, 0.0f);
            if (!writeSound(silence.data(), frames))
                return;
        }
    }
    QVideoFrame frame(source);
    AVFrame *picture = av_frame_alloc();
    picture->width = frame.width();
    picture->height = frame.height();
    // Declared outside the branch because the picture only borrows these pixels and needs them
    // until writePicture() returns.
    QImage image;
    const AVPixelFormat format = avFormat(frame.pixelFormat());
    bool mapped = false;
    if (format != AV_PIX_FMT_NONE && frame.map(QVideoFrame::ReadOnly)) {
        mapped = true;
        picture->format = format;
        for (int p = 0; p < frame.planeCount(); ++p) {
            picture->data[p] = const_cast<uint8_t *>(frame.bits(p));
            picture->linesize[p] = frame.bytesPerLine(p);
        }
    } else {
        image = frame.toImage().convertToFormat(QImage::Format_RGB32);
        // RGB32 pixels lie in little-endian memory as blue, green, red and an unused byte.
        picture->format = AV_PIX_FMT_BGR0;
        picture->width = image.width();
        picture->height = image.height();
        picture->data[0] = image.bits();
        picture->linesize[0] = int(image.bytesPerLine());
    }
    // A failed conversion gives a null image of size zero, which is not sent.
    if (picture->width > 0 && picture->height > 0)
        writePicture(picture, timeUs);
    // The planes are borrowed from the mapping, so it has to last until the write is done. Freeing
    // the AVFrame leaves the pixels alone, as it holds no buffer references.
    if (mapped)
        frame.unmap();
    av_frame_free(&picture);
}

void StreamWorker::readMicrophone()
{
    if (!m_micDevice)
        return;
    // Read even when no output is open, so that old sound doesn't pile up in the device and go out
    // at the next start.
    const QByteArray bytes = m_micDevice->readAll();
    if (!m_encoder.isOpen() || bytes.isEmpty())
        return;
    std::vector<float> samples;
    if (m_micIsFloat) {
        samples.resize(size_t(bytes.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    } else {
        const auto *ints = reinterpret_cast<const int16_t *>(bytes.constData());
        samples.resize(size_t(bytes.size()) / sizeof(int16_t));
        // Scales to [-1, 1): 16384 becomes 0.5 and -32768 becomes -1.0.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = float(ints[i]) / 32768.0f;
    }
    const int frames = int(samples.size()) / m_config.channels;
    const std::vector<float> clean = m_voice->process(samples.data(), frames);
    // Empty as long as the voice processing has not gathered a whole block.
    if (!clean.empty())
        writeSound(clean.data(), int(clean.size()) / m_config.channels);
}
