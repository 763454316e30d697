#pragma once

#include "student/course/ZavLiveStreamingController.h"
#include "student/course/live/LiveStreamClient.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Ticker;

// The broadcast screen's state: the streaming client, the start-up, the
// lost-connection handling with its backdrop, reconnect and stop. The page
// sets the arguments and the preview, then calls start().
class StreamScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rtmpLink MEMBER m_rtmpLink)
    Q_PROPERTY(QString streamKey MEMBER m_streamKey)
    Q_PROPERTY(int videoId MEMBER m_videoId)
    Q_PROPERTY(QObject *preview MEMBER m_preview)
    Q_PROPERTY(ZavLiveStreamingController *live READ live CONSTANT)
    Q_PROPERTY(bool streamStopped READ streamStopped NOTIFY streamStoppedChanged)
public:
    explicit StreamScreenState(QObject *parent = nullptr);
    ~StreamScreenState() override;

    ZavLiveStreamingController *live() const { return m_live; }
    bool streamStopped() const { return m_streamStopped; }
    LiveStreamClient *client() const { return m_client.get(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void switchCamera();
    Q_INVOKABLE void showConfirmStopStreaming();
    Q_INVOKABLE void showDisconnectionBackDrop();
    // The backdrop's buttons and the confirmation's "OK"; the dialog closes itself first.
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void stopStreaming();

    QCoro::Task<> startUp();
    QCoro::Task<> stopStreamingTask();
    QCoro::Task<> reconnectTask();
    int backdropCount() const { return m_backdrops; }

Q_SIGNALS:
    void streamStoppedChanged();

private:
    void setStreamStopped(bool value);
    void onConnectionLost();
    void stopClient();
    void countdownAfterOneSecond();
    QCoro::Task<bool> startAction();
    void tellFailure(const QString &step);

    QString m_rtmpLink;
    QString m_streamKey;
    int m_videoId = 0;
    QPointer<QObject> m_preview;
    QPointer<ZavLiveStreamingController> m_live;
    std::unique_ptr<LiveStreamClient> m_client;
    std::unique_ptr<Ticker> m_wait;
    bool m_streamStopped = false;
    bool m_stopping = false;
    int m_backdrops = 0;
};
