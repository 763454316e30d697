/*
 * Drives a broadcast as a chain of timers: one-second ticks bring the countdown to 0, a
 * half-second hold follows, then the start action is awaited, and the elapsed clock starts if it
 * gives true. Cancelling raises a generation number, which lets it also reach an action that is
 * already being awaited. The countdown goes on from its current value, so resetData() has to come
 * before each new startCountDown().
 */
#include "student/course/ZavLiveStreamingController.h"

#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLive, "pexa.live")

using namespace std::chrono_literals;

ZavLiveStreamingController::ZavLiveStreamingController(QObject *parent) : Controller(parent) {}

ZavLiveStreamingController::~ZavLiveStreamingController() = default;

void ZavLiveStreamingController::setIsPreviewing(bool value)
{
    if (m_isPreviewing == value)
        return;
    m_isPreviewing = value;
    Q_EMIT isPreviewingChanged();
}

void ZavLiveStreamingController::setCountdown(int value)
{
    if (m_countdown == value)
        return;
    m_countdown = value;
    Q_EMIT countdownChanged();
}

void ZavLiveStreamingController::setIsStreaming(bool value)
{
    if (m_isStreaming == value)
        return;
    m_isStreaming = value;
    Q_EMIT isStreamingChanged();
}

// Seconds and text are compared and announced separately, seconds first: a slot on
// elapsedSecondsChanged still reads the old text.
void ZavLiveStreamingController::setElapsed(int seconds, const QString &text)
{
    if (m_elapsedSeconds != seconds) {
        m_elapsedSeconds = seconds;
        Q_EMIT elapsedSecondsChanged();
    }
    if (m_elapsedText != text) {
        m_elapsedText = text;
        Q_EMIT elapsedTextChanged();
    }
}

void ZavLiveStreamingController::cancelTimers()
{
    // Dropping the tickers cannot stop an action that has already begun; the new number makes
    // runAction ignore its result.
    ++m_generation;
    m_elapsedTimer.reset();
    m_countdownTimer.reset();
}

void ZavLiveStreamingController::resetData()
{
    // The text goes with the seconds: a restarted clock shows nothing until its first tick.
    setElapsed(0, QString());
    setIsPreviewing(false);
    // startCountDown() does not set this itself. After a finished run the value is -1, and
    // counting down from there would move away from the 0 that ends the countdown.
    setCountdown(5);
    setIsStreaming(false);
    cancelTimers();
}

void ZavLiveStreamingController::startCountDown(StartAction action)
{
    // A second start replaces a countdown still running instead of ticking beside it.
    m_countdownTimer.reset();
    const int generation = m_generation;
    // From 5 the ticks show 4, 3, 2, 1 and 0; the action runs half a second after the 0, about 5.5
    // seconds after the start.
    m_countdownTimer = Clock::instance().every(1s, [this, action, generation] {
        setCountdown(m_countdown - 1);
        if (m_countdown != 0)
            return;
        m_countdownTimer = Clock::instance().every(500ms, [this, action, generation] {
            // Clearing the repeating ticker makes the hold fire once.
            m_countdownTimer.reset();
            setCountdown(-1);
            runAction(action, generation);
        });
    });
}

QCoro::Task<> ZavLiveStreamingController::runAction(StartAction action, int generation)
{
    auto task = reported(action(), lcLive, "streaming start", Report::Log);
    // An empty result, from an action that failed, counts as false.
    const std::optional<bool> started = co_await std::move(task);
    // Stopped or reset while the stream was starting: no clock for it.
    if (started.value_or(false) && generation == m_generation)
        startTimer();
}

void ZavLiveStreamingController::startTimer()
{
    setIsStreaming(true);
    // Goes on from the current seconds, so without a reset a new broadcast continues the old time.
    m_elapsedTimer = Clock::instance().every(1s, [this] {
        const int seconds = m_elapsedSeconds + 1;
        setElapsed(seconds, formatDuration(std::chrono::seconds(seconds)));
    });
}

QString ZavLiveStreamingController::formatDuration(std::chrono::seconds duration)
{
    const qint64 total = duration.count();
    // Two is a minimum width: 3661 seconds give "01:01:01", 100 hours give "100:00:00".
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(total / 3600) + QLatin1Char(':') + two(total / 60 % 60) + QLatin1Char(':') + two(total % 60);
}

QCoro::Task<bool> ZavLiveStreamingController::stopLiveApi(int id)
{
    Overlay::instance().showLoading();
    // Runs when the coroutine ends, by return or by exception, so neither path closes the overlay
    // itself.
    const auto closing = finally([] { Overlay::instance().closeLoading(); });
    auto task = locator().get<NetworkService>().getwithTokenReply(
        QStringLiteral("teacher/courses/elements/close_live_video?video_id=%1").arg(id));
    const std::optional<ApiReply> reply = co_await std::move(task);
    co_return reply && reply->succeeded();
}
