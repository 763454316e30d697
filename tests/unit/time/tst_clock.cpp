/*
 * Drives a manual clock by hand: the tests register callbacks with every(), keep the returned
 * handle, call advance() and read what the callbacks recorded. The last test instead replaces the
 * clock behind Clock::instance() for the length of a scope.
 */
#include "core/time/Clock.h"

#include <QtTest>

using namespace std::chrono_literals;

// The manual clock drives countdowns in tests: ticks fire in time order, stop
// when their handle goes, and may stop themselves.
class TestClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ticksFireInTimeOrder()
    {
        ManualClock clock;
        const QDateTime start = clock.now();
        QStringList fired;
        // Inside a callback now() is the tick's own due time, not the end of the advance, hence
        // a1000 rather than a3000.
        auto a = clock.every(1000ms, [&] { fired << QStringLiteral("a%1").arg(start.msecsTo(clock.now())); });
        auto b = clock.every(1500ms, [&] { fired << QStringLiteral("b%1").arg(start.msecsTo(clock.now())); });
        clock.advance(3000ms);
        QCOMPARE(fired, (QStringList{"a1000", "b1500", "a2000", "a3000", "b3000"}));
        QCOMPARE(start.msecsTo(clock.now()), 3000);
    }

    void handleStopsTheTick()
    {
        ManualClock clock;
        int count = 0;
        auto t = clock.every(1s, [&] { ++count; });
        clock.advance(2s);
        t.reset();
        clock.advance(5s);
        QCOMPARE(count, 2);
        QCOMPARE(clock.activeTickers(), 0);
    }

    void aTickMayDropItsOwnHandle()
    {
        ManualClock clock;
        int count = 0;
        // Declared before every() is called, so that the lambda can reset it; the third tick drops
        // its own ticker while still running.
        std::unique_ptr<Ticker> t;
        t = clock.every(1s, [&] {
            if (++count == 3)
                t.reset();
        });
        clock.advance(10s);
        QCOMPARE(count, 3);
    }

    void aTickStartedDuringAdvanceCountsFromThen()
    {
        ManualClock clock;
        std::unique_ptr<Ticker> inner;
        int innerCount = 0;
        auto outer = clock.every(1s, [&] {
            if (!inner)
                inner = clock.every(1s, [&] { ++innerCount; });
        });
        clock.advance(3s); // inner starts at 1 s and fires at 2 s and 3 s
        QCOMPARE(innerCount, 2);
    }

    void installedClockIsUsedAndRestored()
    {
        const QDateTime fixed(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
        {
            ScopedManualClock clock(fixed);
            QCOMPARE(Clock::instance().now(), fixed);
        }
        // The scope has ended, so the real time is back; 60 seconds leave room for a slow run.
        QVERIFY(qAbs(Clock::instance().now().secsTo(QDateTime::currentDateTimeUtc())) < 60);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
