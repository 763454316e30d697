#pragma once

#include "student/course/live/LiveConfig.h"
#include "student/course/live/StreamEncoder.h"
#include "student/course/live/TestSource.h"
#include "student/course/live/VoiceProcessing.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVideoFrame>
#include <atomic>
#include <memory>

class QAudioSource;
class QIODevice;

// Capture, encoding and sending, on the client's own thread. Reports go to the
// UI loop by queued signals.
class StreamWorker : public QObject
{
    Q_OBJECT
public:
    StreamWorker(LiveConfig config, LiveSource source);
    ~StreamWorker() override;

    // Thread-safe: the next connection loss is no longer reported, and a
    // blocking connect or write gives up.
    void abandonOutput();
    // Thread-safe figures.
    int droppedFrames() const { return m_dropped.load(); }
    int encodedFrames() const { return m_encoded.load(); }
    // True while a camera picture waits for the thread (newer ones are dropped).
    std::atomic<bool> pictureQueued{false};

public Q_SLOTS:
    // The test source with its pacing, or the microphone.
    bool openSource();
    void closeSource();
    void startOutput(const QString &address);
    void stopOutput();
    void cameraFrame(const QVideoFrame &frame);

Q_SIGNALS:
    void previewFrame(const QVideoFrame &frame);
    void outputStarted(bool ok, const QString &error);
    void connectionLost(const QString &reason);

private:
    void pace();
    void readMicrophone();
    bool writePicture(const AVFrame *picture, int64_t timeUs);
    bool writeSound(const float *interleaved, int frames);
    void lose();
    int64_t sinceOutputUs() const;

    LiveConfig m_config;
    LiveSource m_source;
    StreamEncoder m_encoder;
    TestSource m_test;
    TestSource::Item m_item;
    bool m_itemPending = false;
    QTimer *m_pacer = nullptr;
    QElapsedTimer m_clock;
    int64_t m_outputStartUs = 0;
    std::atomic<bool> m_outputWanted{false};
    std::atomic<int> m_dropped{0};
    std::atomic<int> m_encoded{0};
    std::unique_ptr<QAudioSource> m_microphone;
    QIODevice *m_micDevice = nullptr;
    bool m_micIsFloat = true;
    std::unique_ptr<VoiceProcessing> m_voice;
};
