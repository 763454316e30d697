/*
 * Drives a video page from loading to its closing result. start() waits for the script host to
 * load, loaded() adds a 2-second pause, and afterWait() sends the set-up scripts and starts the
 * 1-second poll. Each poll updates m_latest, or closes the page when the replay button is seen. A
 * failed or late load goes to fail(), from which retry() starts over. m_stopped ends the start-up
 * and m_closed makes the first result the final one, so callbacks and resumed coroutines check
 * these flags first.
 */
#include "student/media/VideoWindowsState.h"

#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/services/LogService.h"
#include "core/time/Clock.h"
#include "models/LectureDetailsModels.h"
#include "student/media/MediaRules.h"
#include "student/media/MediaSession.h"

using namespace std::chrono_literals;

VideoWindowsState::VideoWindowsState(QObject *parent) : QObject(parent) {}

VideoWindowsState::~VideoWindowsState()
{
    m_stopped = true;
    m_wait.reset();
    m_timeout.reset();
    m_ticker.reset();
}

void VideoWindowsState::setHost(ScriptHost *host)
{
    if (m_host == host)
        return;
    m_host = host;
    Q_EMIT hostChanged();
}

void VideoWindowsState::setVideo(const QVariant &video)
{
    m_video = video;
    // Cleared first so that a record without a duration does not keep the previous video's.
    m_duration.reset();
    if (video.metaType() == QMetaType::fromType<models::lecture_details::Video>()) {
        m_duration = video.value<models::lecture_details::Video>().duration;
    } else if (video.canConvert<QVariantMap>()) {
        const QVariantMap m = video.toMap();
        // A null entry counts as no duration; toString() would turn it into an empty text.
        if (m.contains(QStringLiteral("duration")) && !m.value(QStringLiteral("duration")).isNull())
            m_duration = m.value(QStringLiteral("duration")).toString();
    }
    Q_EMIT videoChanged();
}

void VideoWindowsState::setCopyrightJs(const QString &js)
{
    if (m_copyrightJs == js)
        return;
    m_copyrightJs = js;
    Q_EMIT copyrightJsChanged();
}

void VideoWindowsState::setClosesRoute(bool closes)
{
    if (m_closesRoute == closes)
        return;
    m_closesRoute = closes;
    Q_EMIT closesRouteChanged();
}

void VideoWindowsState::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_host) {
        LogService().i(QStringLiteral("video page: no web view"));
        return;
    }
    // loadSettled has already been emitted in these states, so waiting for it would only end in
    // the time-out.
    if (m_host->initialised() || m_host->disposed()) {
        loaded();
        return;
    }
    m_settled = connect(m_host, &ScriptHost::loadSettled, this, &VideoWindowsState::loaded, Qt::SingleShotConnection);
    m_timeout = Clock::instance().every(kLoadTimeout, [this] {
        m_timeout.reset();
        if (!m_ready && !m_wait)
            fail(QStringLiteral("video page: the player page did not load in time"));
    });
}

void VideoWindowsState::loaded()
{
    m_timeout.reset();
    if (m_stopped || !m_host)
        return;
    // Disposing the host also emits loadSettled; that is a closing page, not a failed load, so it
    // is not reported.
    if (!m_host->initialised()) {
        if (!m_host->disposed())
            fail(QStringLiteral("video page: the web view did not load"));
        return;
    }
    m_wait = Clock::instance().every(2s, [this] {
        // The ticker repeats, so dropping it at its first tick makes this a single 2-second delay.
        m_wait.reset();
        afterWait();
    });
}

void VideoWindowsState::afterWait()
{
    if (m_stopped || !m_host)
        return;
    const bool intro = MediaSession::instance().intro();
    if (!intro)
        m_host->runDetached(m_copyrightJs);
    const Constans &c = Constans::instance();
    // A script the version record lacks is skipped (an empty script is never run).
    for (const QString &script : {c.hideDebugJs(), c.captionButtonJs(), c.transcriptButtonJs(), c.hidePipButton()})
        m_host->runDetached(script);

    m_ticker = Clock::instance().every(1s, [this] { tick(); });
    Q_EMIT pollingChanged();
    m_ready = true;
    Q_EMIT readyChanged();
}

void VideoWindowsState::fail(const QString &why)
{
    // Without this, a load that settles after the time-out would carry on the start-up behind the
    // failure message. Such a late success is picked up by retry(), where start() finds the host
    // initialised.
    disconnect(m_settled);
    m_timeout.reset();
    m_wait.reset();
    LogService().i(why);
    if (m_failed)
        return;
    m_failed = true;
    Q_EMIT failedChanged();
}

void VideoWindowsState::retry()
{
    if (!m_failed || m_stopped || !m_host || m_host->disposed())
        return;
    m_failed = false;
    Q_EMIT failedChanged();
    // start() does nothing while m_started is set. It runs before reloadRequested so that its
    // connection is in place even if the view settles the new load at once.
    m_started = false;
    m_host->restartLoad();
    start();
    Q_EMIT reloadRequested();
}

void VideoWindowsState::tick()
{
    if (!m_host)
        return;
    m_host->runDetached(Constans::instance().hidePipButton());
    returnDuration();
}

QCoro::Task<> VideoWindowsState::returnDuration()
{
    // Ticks do not wait for the previous poll, so polls can overlap, and the page may close or be
    // destroyed during each wait. Hence the same checks follow every co_await, before any member
    // is used.
    QPointer<VideoWindowsState> self(this);
    if (!m_host)
        co_return;
    const Constans &c = Constans::instance();
    auto replayRun = m_host->run(c.replayButtonJs());
    const std::optional<QString> replay = co_await std::move(replayRun);
    if (!self || m_closed || !m_host)
        co_return;
    if (replay == QStringLiteral("true")) {
        Q_EMIT MediaSession::instance().videoFinished();
        // 1 marks a video watched to its end; the positions stored further down carry 0.
        m_latest = models::JsResult{1, QStringLiteral("00:00:00")};
        stopTimer();
        m_host->dispose();
        close(m_latest->toVariant());
        co_return;
    }
    auto progressRun = m_host->run(c.progressBarJs());
    const std::optional<QString> progress = co_await std::move(progressRun);
    if (!self || m_closed || !m_host)
        co_return;
    // The script can answer with the text "null", which is an answer but no position; both that
    // and no answer fall through to the percentage script.
    if (progress && *progress != QStringLiteral("null")) {
        m_latest = models::JsResult{0, *progress};
        co_return;
    }
    auto percentRun = m_host->run(c.progressBarAlterJs());
    const std::optional<QString> percent = co_await std::move(percentRun);
    if (!self || m_closed || !percent)
        co_return;
    // If the percentage cannot be converted, m_latest keeps the result of an earlier poll.
    if (const auto watched = media::watchedFromPercent(*percent, m_duration))
        m_latest = models::JsResult{0, *watched};
}

void VideoWindowsState::stopTimer()
{
    if (!m_ticker)
        return;
    m_ticker->stop();
    m_ticker.reset();
    Q_EMIT pollingChanged();
}

void VideoWindowsState::close(const QVariant &result)
{
    // A back request and a poll that sees the replay button can both get here; the first one's
    // result stands, and the route is closed once.
    if (m_closed)
        return;
    m_closed = true;
    // From here, not through QML: a map that passes through JavaScript comes back as another type.
    if (m_closesRoute)
        Router::instance().back(result);
    Q_EMIT finished(result);
}

void VideoWindowsState::closeByButton() { close(QVariant()); }

void VideoWindowsState::backRequested()
{
    stopTimer();
    // Before any poll has succeeded there is no latest result, and the page closes with an invalid
    // variant.
    close(m_latest ? m_latest->toVariant() : QVariant());
}

void VideoWindowsState::dispose()
{
    // Set before the host is disposed, because that emits loadSettled and may call loaded()
    // straight away, which must then return.
    m_stopped = true;
    m_wait.reset();
    m_timeout.reset();
    if (m_ticker) {
        stopTimer();
        if (m_host)
            m_host->dispose();
    } else if (m_host && !m_ready) {
        // Closed while starting: the view is released with the page and the start-up ends.
        m_host->dispose();
    }
}
