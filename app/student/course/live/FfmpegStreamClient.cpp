/*
 * Runs the broadcast from the UI side: it owns the camera and preview and passes pictures and
 * commands to a StreamWorker on its own thread. Calls go to the worker mostly as queued
 * invocations, and its answers return as queued signals, so the members here are touched on the
 * client's thread. The order is initialise(), startPreview(), startStreaming(); the stops only
 * queue work and return.
 */
#include "student/course/live/FfmpegStreamClient.h"

#include "student/course/live/IngestAddress.h"
#include "student/course/live/StreamWorker.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QUrl>

Q_LOGGING_CATEGORY(lcLiveClient, "pexa.live")

FfmpegStreamClient::FfmpegStreamClient(LiveConfig config, LiveSource source, QObject *parent)
    : LiveStreamClient(parent), m_config(config), m_source(source)
{
    qRegisterMetaType<QVideoFrame>();
    // Created without a parent, because moveToThread() refuses an object that has one. The
    // thread's finished signal deletes it instead.
    m_worker = new StreamWorker(m_config, m_source);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &StreamWorker::previewFrame, this, &FfmpegStreamClient::showPreview, Qt::QueuedConnection);
    connect(
        m_worker, &StreamWorker::outputStarted, this,
        [this](bool ok, const QString &error) {
            // Stored before the emit, since the coroutine waiting in startStreaming() reads it
            // once outputResult arrives.
            m_outputError = error;
            Q_EMIT outputResult(ok);
        },
        Qt::QueuedConnection);
    connect(
        m_worker, &StreamWorker::connectionLost, this,
        [this](const QString &reason) {
            // A loss report may still be queued when stopStreaming() runs; the cleared flag keeps
            // it from reaching the screen as a fault.
            if (!m_streaming)
                return;
            m_streaming = false;
            m_lastError = reason;
            qCWarning(lcLiveClient) << "connection lost:" << reason;
            Q_EMIT connectionLost();
        },
        Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("live stream"));
}

FfmpegStreamClient::~FfmpegStreamClient()
{
    stop();
    m_thread.quit();
    // Waiting keeps m_thread from being destroyed while it still runs.
    m_thread.wait();
}

void FfmpegStreamClient::setPreview(QObject *videoOutput)
{
    m_previewItem = videoOutput;
    // Worker frames are shown through this sink. In camera mode the first startPreview() replaces
    // it with the capture session's own sink.
    m_sink = videoOutput ? videoOutput->property("videoSink").value<QVideoSink *>() : nullptr;
}

QCoro::Task<bool> FfmpegStreamClient::initialise()
{
    if (!m_thread.isRunning())
        m_thread.start();
    if (m_source == LiveSource::Camera && QMediaDevices::videoInputs().isEmpty()) {
        m_lastError = QStringLiteral("no camera");
        co_return false;
    }
    co_return true;
}

void FfmpegStreamClient::setCameraPosition(int index) { m_cameraIndex = index; }

QCoro::Task<bool> FfmpegStreamClient::startPreview()
{
    bool ok = false;
    // Blocks the caller until openSource() has returned, so initialise() must have started the
    // thread; with no event loop running there, this call would never come back.
    QMetaObject::invokeMethod(m_worker, &StreamWorker::openSource, Qt::BlockingQueuedConnection, &ok);
    if (!ok) {
        m_lastError = QStringLiteral("the test source did not start");
        co_return false;
    }
    if (m_source == LiveSource::TestPattern)
        co_return true;
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) {
        m_lastError = QStringLiteral("no camera");
        co_return false;
    }
    // Cameras may have been unplugged since the position was set, so it is clamped: position 5
    // with two cameras becomes 1.
    m_cameraIndex = qBound(0, m_cameraIndex, int(cameras.size()) - 1);
    // The wiring is done once. Later previews reuse the camera, which keeps videoFrameChanged from
    // being connected twice, and the preview item must be set before the first pass.
    if (!m_camera) {
        m_camera = std::make_unique<QCamera>(cameras.at(m_cameraIndex));
        m_capture.setCamera(m_camera.get());
        m_capture.setVideoOutput(m_previewItem.data());
        m_sink = m_capture.videoSink();
        if (m_sink)
            connect(m_sink, &QVideoSink::videoFrameChanged, this, &FfmpegStreamClient::onCameraFrame);
    }
    m_camera->start();
    if (m_camera->error() != QCamera::NoError) {
        m_lastError = m_camera->errorString();
        co_return false;
    }
    co_return true;
}

void FfmpegStreamClient::stopPreview()
{
    QMetaObject::invokeMethod(m_worker, &StreamWorker::closeSource, Qt::QueuedConnection);
    if (m_camera)
        m_camera->stop();
}

QCoro::Task<bool> FfmpegStreamClient::startStreaming(QString streamKey, QString rtmpLink)
{
    if (!ingest::isAcceptable(rtmpLink)) {
        m_lastError = QStringLiteral("the ingest address is not an RTMP address");
        qCWarning(lcLiveClient) << "refused an ingest address of scheme" << QUrl(rtmpLink).scheme();
        co_return false;
    }
    const QString address = ingest::fullAddress(rtmpLink, streamKey);
    // The full address ends in the stream key, so only the loggable form is written.
    qCInfo(lcLiveClient) << "streaming to" << ingest::loggable(address);
    // The wait below ends only when the worker answers, which needs a running thread.
    if (!m_thread.isRunning())
        m_thread.start();
    QMetaObject::invokeMethod(m_worker, "startOutput", Qt::QueuedConnection, Q_ARG(QString, address));
    // Waiting after the call is sound because the answer is queued to this thread and cannot be
    // delivered before control returns to its event loop.
    const bool ok = co_await qCoro(this, &FfmpegStreamClient::outputResult);
    if (!ok) {
        m_lastError = m_outputError;
        qCWarning(lcLiveClient) << "streaming did not start:" << m_outputError;
        co_return false;
    }
    m_streaming = true;
    co_return true;
}

void FfmpegStreamClient::stopStreaming()
{
    m_streaming = false;
    // Called directly, so it takes effect even while the worker's thread is busy; the queued
    // stopOutput() has to wait until that thread returns to its event loop.
    m_worker->abandonOutput();
    QMetaObject::invokeMethod(m_worker, &StreamWorker::stopOutput, Qt::QueuedConnection);
}

void FfmpegStreamClient::stop()
{
    stopStreaming();
    stopPreview();
}

void FfmpegStreamClient::switchCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (m_source != LiveSource::Camera || cameras.size() < 2 || !m_camera)
        return;
    // Wraps round: with two cameras, position 1 gives (1 + 1) % 2 = 0. The camera object stays the
    // same, so the capture session and frame connection carry on.
    m_cameraIndex = (m_cameraIndex + 1) % int(cameras.size());
    m_camera->setCameraDevice(cameras.at(m_cameraIndex));
}

int FfmpegStreamClient::droppedFrames() const { return m_worker->droppedFrames(); }
int FfmpegStreamClient::encodedFrames() const { return m_worker->encodedFrames(); }

void FfmpegStreamClient::onCameraFrame(const QVideoFrame &frame)
{
    if (!m_streaming || !frame.isValid())
        return;
    // exchange() returns the old value, so a frame that finds the flag already set is skipped. At
    // most one picture waits in the queue, and a slow encoder cannot pile up frames in memory.
    if (m_worker->pictureQueued.exchange(true))
        return; // the thread is still at the last picture
    QMetaObject::invokeMethod(m_worker, "cameraFrame", Qt::QueuedConnection, Q_ARG(QVideoFrame, frame));
}

void FfmpegStreamClient::showPreview(const QVideoFrame &frame)
{
    if (m_sink && frame.isValid())
        m_sink->setVideoFrame(frame);
}

// What the client loads from this library at the first broadcast.
extern "C" Q_DECL_EXPORT LiveStreamClient *pexa_create_stream_client(const LiveConfig *config)
{
    return new FfmpegStreamClient(*config, liveSourceSetting());
}
