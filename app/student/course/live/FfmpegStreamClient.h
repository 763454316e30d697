/*
 * Declares the client that keeps camera, preview and streaming state on its own thread and leaves
 * encoding to a StreamWorker on m_thread.
 */
#pragma once

#include "student/course/live/LiveStreamClient.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QPointer>
#include <QThread>
#include <QVideoSink>
#include <memory>

class StreamWorker;

// The client over Qt Multimedia (camera, preview, microphone) and FFmpeg
// (H.264 and AAC into FLV over RTMP), with its work on a thread of its own.
class FfmpegStreamClient : public LiveStreamClient
{
    Q_OBJECT
public:
    FfmpegStreamClient(LiveConfig config, LiveSource source, QObject *parent = nullptr);
    ~FfmpegStreamClient() override;

    void setPreview(QObject *videoOutput) override;
    QCoro::Task<bool> initialise() override;
    void setCameraPosition(int index) override;
    QCoro::Task<bool> startPreview() override;
    void stopPreview() override;
    QCoro::Task<bool> startStreaming(QString streamKey, QString rtmpLink) override;
    void stopStreaming() override;
    void stop() override;
    void switchCamera() override;

    int cameraPosition() const { return m_cameraIndex; }
    int droppedFrames() const;
    int encodedFrames() const;

Q_SIGNALS:
    // Re-emits the worker's start result on the client's thread, giving startStreaming() something
    // to await.
    void outputResult(bool ok);

private:
    void onCameraFrame(const QVideoFrame &frame);
    void showPreview(const QVideoFrame &frame);

    LiveConfig m_config;
    LiveSource m_source;
    QThread m_thread;
    // Lives on m_thread and is deleted when that thread finishes; no smart pointer owns it.
    StreamWorker *m_worker = nullptr;
    QPointer<QObject> m_previewItem;
    // A QPointer, because the sink belongs to others and may vanish with its video item.
    QPointer<QVideoSink> m_sink;
    QMediaCaptureSession m_capture;
    std::unique_ptr<QCamera> m_camera;
    int m_cameraIndex = 0;
    // True from an accepted start until a stop or a lost connection; camera frames are passed on
    // only meanwhile.
    bool m_streaming = false;
    QString m_outputError;
};
