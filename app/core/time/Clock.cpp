/*
 * Supplies the current time and repeating ticks, either from the system, with one QTimer behind
 * each tick, or from a clock moved by hand. Clock::instance() looks up the installed clock on each
 * call and falls back to the system one. In the manual clock an entry is shared by the clock's
 * list and the caller's handle: stopping the handle only marks the entry inactive, and advance()
 * drops it later.
 */
#include "Clock.h"

#include <QTimer>
#include <algorithm>

namespace {
class TimerTicker : public Ticker
{
public:
    TimerTicker(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        m_timer.setInterval(interval);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<Ticker> every(std::chrono::milliseconds interval, std::function<void()> tick) override
    {
        return std::make_unique<TimerTicker>(interval, std::move(tick));
    }
};

Clock *&installed()
{
    static Clock *clock = nullptr;
    return clock;
}
}

Clock &Clock::instance()
{
    if (Clock *c = installed())
        return *c;
    static SystemClock system;
    return system;
}

void Clock::setInstance(Clock *clock) { installed() = clock; }

struct ManualClock::Entry
{
    std::chrono::milliseconds interval;
    std::function<void()> tick;
    QDateTime due;
    bool active = true;
};

class ManualClock::Handle : public Ticker
{
public:
    explicit Handle(std::shared_ptr<Entry> e) : m_entry(std::move(e)) {}
    ~Handle() override { stop(); }
    void stop() override { m_entry->active = false; }
    bool isActive() const override { return m_entry->active; }

private:
    std::shared_ptr<Entry> m_entry;
};

ManualClock::ManualClock(QDateTime start) : m_now(std::move(start)) {}

ManualClock::~ManualClock() = default;

std::unique_ptr<Ticker> ManualClock::every(std::chrono::milliseconds interval, std::function<void()> tick)
{
    // An interval below 1 ms counts as 1 ms; with zero the due time would never move past the end
    // and advance() would not finish.
    auto entry = std::make_shared<Entry>(Entry{std::max(interval, std::chrono::milliseconds(1)), std::move(tick),
                                               m_now.addMSecs(std::max<qint64>(interval.count(), 1))});
    m_entries.push_back(entry);
    return std::make_unique<Handle>(entry);
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const QDateTime end = m_now.addMSecs(by.count());
    // The search starts again after each tick, because a tick may add or stop entries. With an
    // interval of 400 ms, advance(1000) from zero fires at 400 and 800, ends at 1000 and leaves
    // the next tick due at 1200.
    for (;;) {
        std::erase_if(m_entries, [](const auto &e) { return !e->active; });
        // The earliest due tick; ties keep the order the ticks were created in.
        std::shared_ptr<Entry> next;
        for (const auto &e : m_entries)
            if (e->due <= end && (!next || e->due < next->due))
                next = e;
        if (!next)
            break;
        // The clock stands at the due time while the tick runs, so now() inside the callback gives
        // that moment and not the end of the advance.
        m_now = next->due;
        next->due = next->due.addMSecs(next->interval.count());
        auto keep = next; // the tick may stop and drop its own handle
        keep->tick();
    }
    m_now = end;
}

int ManualClock::activeTickers() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto &e) { return e->active; }));
}
