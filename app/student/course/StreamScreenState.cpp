/*
 * Runs a live broadcast from the camera preview to closing the video on the server. startUp
 * prepares the client and the preview, waits one second, then hands startAction to the live
 * controller's countdown to begin streaming. A lost connection stops the client and opens a dialog
 * that leads to reconnect or stop. These tasks can overtake one another while they await, so they
 * share m_stopping and m_streamStopped to hold back late steps and repeated loss reports.
 */
#include "student/course/StreamScreenState.h"

#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/time/Clock.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/course/ZavLiveStreamingController.h"
#include "student/course/live/IngestAddress.h"
#include "student/course/CoursePages.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLive)

using namespace std::chrono_literals;

StreamScreenState::StreamScreenState(QObject *parent) : QObject(parent)
{
    // Null when none is registered; startUp and reconnectTask then return at once.
    m_live = ControllerRegistry::instance().findOrNull<ZavLiveStreamingController>();
}

StreamScreenState::~StreamScreenState()
{
    // The tick captures this, so it is dropped before the rest of the screen is taken down.
    m_wait.reset();
    if (m_client)
        m_client->stop();
}

void StreamScreenState::setStreamStopped(bool value)
{
    if (m_streamStopped == value)
        return;
    m_streamStopped = value;
    Q_EMIT streamStoppedChanged();
}

void StreamScreenState::start() { detach(startUp(), lcLive, "live start-up", Report::Log); }

QCoro::Task<> StreamScreenState::startUp()
{
    if (!m_live)
        co_return;
    m_live->resetData();
    m_client = LiveStreamClient::create(LiveConfig{});
    // Connected once here: reconnectTask reuses this client and needs no second connection.
    connect(m_client.get(), &LiveStreamClient::connectionLost, this, &StreamScreenState::onConnectionLost);
    m_client->setPreview(m_preview.data());
    auto init = m_client->initialise();
    const bool initialised = co_await std::move(init);
    if (!initialised) {
        tellFailure(QStringLiteral("initialise"));
        co_return;
    }
    // The first camera of the list.
    m_client->setCameraPosition(0);
    auto preview = m_client->startPreview();
    const bool previewing = co_await std::move(preview);
    if (!previewing) {
        tellFailure(QStringLiteral("preview"));
        co_return;
    }
    // A stop may have run during the await; starting the countdown now would undo its
    // cancelTimers.
    if (m_stopping)
        co_return;
    m_live->setIsPreviewing(true);
    countdownAfterOneSecond();
}

void StreamScreenState::tellFailure(const QString &step)
{
    qCWarning(lcLive) << "the streaming client did not" << step << ":"
                      << (m_client ? m_client->lastError() : QString());
    Overlay::instance().showSnackBar(Translation::instance().t(QStringLiteral("The camera could not be started")));
}

void StreamScreenState::countdownAfterOneSecond()
{
    // The ticker repeats, so the first tick drops it, which leaves a single one-second delay.
    // Assigning here also replaces a delay still pending.
    m_wait = Clock::instance().every(1s, [this] {
        m_wait.reset();
        if (m_live && !m_stopping)
            m_live->startCountDown([this] { return startAction(); });
    });
}

QCoro::Task<bool> StreamScreenState::startAction()
{
    if (!m_client)
        co_return false;
    auto task = m_client->startStreaming(m_streamKey, m_rtmpLink);
    const bool started = co_await std::move(task);
    if (!started) {
        // A bad address would fail again on reconnect, so it gets a message and no backdrop.
        if (!ingest::isAcceptable(m_rtmpLink))
            Overlay::instance().showSnackBar(
                Translation::instance().t(QStringLiteral("The stream address is not valid")));
        else if (!m_streamStopped)
            onConnectionLost(); // the ingest refused or could not be reached: offer to reconnect
        co_return false;
    }
    // Streaming again after a reconnect: a later loss must show the backdrop again.
    if (!m_stopping)
        setStreamStopped(false);
    co_return true;
}

// Keeps m_client itself, so reconnectTask can start a preview on it again without initialise.
void StreamScreenState::stopClient()
{
    if (!m_client)
        return;
    // None of these waits; the client logs its own failures.
    m_client->stopPreview();
    m_client->stopStreaming();
    m_client->stop();
}

void StreamScreenState::onConnectionLost()
{
    if (m_streamStopped || m_stopping)
        return;
    // Raised before stopClient, so a connectionLost sent while the client shuts down returns at
    // the guard above and opens no second dialog.
    setStreamStopped(true);
    stopClient();
    showDisconnectionBackDrop();
}

void StreamScreenState::showDisconnectionBackDrop()
{
    ++m_backdrops;
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("child"), CoursePages::kStreamDisconnected},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("screen"), QVariant::fromValue(this)}}}});
}

void StreamScreenState::showConfirmStopStreaming()
{
    // Only asks: the stream runs on until the dialog calls stopStreaming.
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("child"), CoursePages::kStreamConfirmStop},
         {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("screen"), QVariant::fromValue(this)}}}});
}

void StreamScreenState::switchCamera()
{
    if (m_client)
        m_client->switchCamera();
}

void StreamScreenState::reconnect() { detach(reconnectTask(), lcLive, "reconnect", Report::Log); }

QCoro::Task<> StreamScreenState::reconnectTask()
{
    if (m_stopping || !m_live || !m_client)
        co_return;
    // Stays true through the new preview and countdown; startAction lowers it once streaming has
    // begun.
    setStreamStopped(true);
    stopClient();
    // A delay left from the earlier start could otherwise begin a countdown before the new preview
    // is up.
    m_wait.reset();
    m_live->resetData();
    auto preview = m_client->startPreview();
    const bool previewing = co_await std::move(preview);
    if (!previewing) {
        tellFailure(QStringLiteral("preview"));
        co_return;
    }
    if (m_stopping)
        co_return;
    m_live->setIsPreviewing(true);
    countdownAfterOneSecond();
}

void StreamScreenState::stopStreaming() { detach(stopStreamingTask(), lcLive, "stop streaming", Report::Log); }

QCoro::Task<> StreamScreenState::stopStreamingTask()
{
    if (m_stopping)
        co_return; // one stop at a time
    m_stopping = true;
    setStreamStopped(true);
    stopClient();
    m_wait.reset();
    if (m_live)
        m_live->cancelTimers();
    // The request can outlast the screen, so members are touched after the await only while self
    // is still set.
    QPointer<StreamScreenState> self(this);
    auto task = m_live ? m_live->stopLiveApi(m_videoId) : QCoro::Task<bool>{};
    auto stop = reported(std::move(task), lcLive, "closing the live video", Report::Message,
                         "The live video could not be closed, try again");
    const std::optional<bool> closed = co_await std::move(stop);
    // No value means the request failed and the user was told. A plain false is an answer without
    // confirmation, which is logged and still leaves the screen.
    if (!closed) {
        if (self)
            m_stopping = false; // the screen stays; Stop can be tried again
        co_return;
    }
    if (!*closed)
        qCWarning(lcLive) << "the server did not confirm the live video closed";
    if (!self)
        co_return;
    if (m_live)
        m_live->resetData();
    Router::instance().back();
}
