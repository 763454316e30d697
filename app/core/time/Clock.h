#pragma once

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

// A repeating tick; it stops when the handle is destroyed or stop() is called.
class Ticker
{
public:
    virtual ~Ticker() = default;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Wall time and repeating ticks behind one interface, so countdowns can be
// driven by tests. The installed clock is the system's unless a test sets one.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Calls tick every interval until the returned handle stops. The callback
    // may destroy the handle.
    virtual std::unique_ptr<Ticker> every(std::chrono::milliseconds interval, std::function<void()> tick) = 0;

    static Clock &instance();
    static void setInstance(Clock *clock); // nullptr restores the system clock
};

// A clock that only moves when told to: advance() fires the due ticks in time order.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override { return m_now; }
    std::unique_ptr<Ticker> every(std::chrono::milliseconds interval, std::function<void()> tick) override;

    void setNow(const QDateTime &now) { m_now = now; }
    void advance(std::chrono::milliseconds by);
    int activeTickers() const;

private:
    struct Entry;
    class Handle;
    QDateTime m_now;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

// Installs a manual clock for the lifetime of a test scope.
class ScopedManualClock : public ManualClock
{
public:
    explicit ScopedManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC))
        : ManualClock(std::move(start))
    {
        Clock::setInstance(this);
    }
    ~ScopedManualClock() override { Clock::setInstance(nullptr); }
};
