#pragma once

#include "student/course/live/LiveConfig.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The live streaming client the broadcast screen drives: preview, sending to
// an ingest address, camera switch and stop. Lives on the UI thread; a lost
// connection arrives as connectionLost() there. Stops never wait.
class LiveStreamClient : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<LiveStreamClient>(const LiveConfig &)>;

    explicit LiveStreamClient(QObject *parent = nullptr) : QObject(parent) {}

    // The client of this machine (camera or test source), or the one a test installed.
    static std::unique_ptr<LiveStreamClient> create(const LiveConfig &config);
    // Tests put a fake here; an empty factory restores the real client.
    static void setFactory(Factory factory);

    // The QML VideoOutput that shows the preview.
    virtual void setPreview(QObject *videoOutput) = 0;
    virtual QCoro::Task<bool> initialise() = 0;
    // A position in QMediaDevices::videoInputs().
    virtual void setCameraPosition(int index) = 0;
    virtual QCoro::Task<bool> startPreview() = 0;
    virtual void stopPreview() = 0;
    // True once the ingest accepted the stream.
    virtual QCoro::Task<bool> startStreaming(QString streamKey, QString rtmpLink) = 0;
    virtual void stopStreaming() = 0;
    virtual void stop() = 0;
    virtual void switchCamera() = 0;

    // Why the last step failed, for the log and the message bar.
    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    void connectionLost();

protected:
    QString m_lastError;
};
