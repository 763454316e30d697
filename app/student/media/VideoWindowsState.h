#pragma once

#include "models/JsResult.h"
#include "student/media/ScriptHost.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>

class Ticker;

// The desktop video page's state: its start-up over the script host, the
// 1-second poll of the host's player and the result the page closes with.
class VideoWindowsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ScriptHost *host READ host WRITE setHost NOTIFY hostChanged)
    // The `Video` record (or a map with its "duration").
    Q_PROPERTY(QVariant video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(QString copyrightJs READ copyrightJs WRITE setCopyrightJs NOTIFY copyrightJsChanged)
    // The start-up has finished: the view replaces the spinner.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    // The player page did not load, or not in time: the page shows the failure with retry.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    // The full-window page closes its route at the end; the lecture page's in-page player does not.
    Q_PROPERTY(bool closesRoute READ closesRoute WRITE setClosesRoute NOTIFY closesRouteChanged)

public:
    explicit VideoWindowsState(QObject *parent = nullptr);
    ~VideoWindowsState() override;

    ScriptHost *host() const { return m_host; }
    void setHost(ScriptHost *host);
    QVariant video() const { return m_video; }
    void setVideo(const QVariant &video);
    QString copyrightJs() const { return m_copyrightJs; }
    void setCopyrightJs(const QString &js);
    bool ready() const { return m_ready; }
    bool polling() const { return m_ticker != nullptr; }
    bool failed() const { return m_failed; }
    // How long the player page may take to load before the page tells it failed.
    static constexpr std::chrono::seconds kLoadTimeout{20};
    std::optional<models::JsResult> latestResult() const { return m_latest; }
    // The video's duration text; nothing when the record has none.
    std::optional<QString> duration() const { return m_duration; }
    bool closesRoute() const { return m_closesRoute; }
    void setClosesRoute(bool closes);

    // Runs the start-up once (load, 2 s, scripts, the poll timer).
    Q_INVOKABLE void start();
    // After a failure: asks the view to load again (reloadRequested) and starts over.
    Q_INVOKABLE void retry();
    // One poll of the player.
    QCoro::Task<> returnDuration();
    void tick();
    // The page's own button: close without a result.
    Q_INVOKABLE void closeByButton();
    // A back request: stop the poll and close with the latest result.
    Q_INVOKABLE void backRequested();
    // The page goes away: stop the timer and release the view.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void hostChanged();
    void videoChanged();
    void copyrightJsChanged();
    void readyChanged();
    void pollingChanged();
    void failedChanged();
    void closesRouteChanged();
    // The view loads its address again; the start-up waits for that load.
    void reloadRequested();
    // The page closed with `result` (invalid: no result), through the router; emitted once.
    void finished(const QVariant &result);

private:
    void loaded();
    void afterWait();
    void stopTimer();
    void fail(const QString &why);
    void close(const QVariant &result);

    QPointer<ScriptHost> m_host;
    QVariant m_video;
    std::optional<QString> m_duration;
    QString m_copyrightJs;
    bool m_ready = false;
    bool m_started = false;
    bool m_stopped = false;
    bool m_closed = false;
    bool m_closesRoute = true;
    bool m_failed = false;
    std::unique_ptr<Ticker> m_wait;    // the 2 s after loading
    std::unique_ptr<Ticker> m_timeout; // the load's time-out
    QMetaObject::Connection m_settled;
    std::unique_ptr<Ticker> m_ticker;
    std::optional<models::JsResult> m_latest;
};
