/*
 * Builds one-shot timers from the clock's repeating ticks by stopping the ticker at its first
 * tick.
 */
#include "core/time/ClockTimer.h"

#include "core/time/Clock.h"

void afterDelay(std::chrono::milliseconds delay, std::function<void()> done)
{
    // The callback holds the holder and the holder owns the ticker, which keeps the tick alive
    // without a caller.
    auto holder = std::make_shared<std::unique_ptr<Ticker>>();
    *holder = Clock::instance().every(delay, [holder, done = std::move(done)] {
        const auto keep = std::move(*holder); // ends the tick and the cycle through the holder
        keep->stop();
        done();
    });
}

ClockTimer::ClockTimer(QObject *parent) : QObject(parent) {}
ClockTimer::~ClockTimer() = default;

bool ClockTimer::running() const { return m_ticker && m_ticker->isActive(); }

void ClockTimer::start()
{
    m_ticker = Clock::instance().every(std::chrono::milliseconds(m_interval), [this] {
        stop();
        Q_EMIT triggered();
    });
    Q_EMIT runningChanged();
}

void ClockTimer::stop()
{
    if (!m_ticker)
        return;
    // m_ticker is emptied before the signal, so listeners already read running() as false.
    auto gone = std::move(m_ticker);
    gone->stop();
    Q_EMIT runningChanged();
}
