#pragma once

#include "core/time/Clock.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The countdowns of the package cards, wherever they show, on one ticker of
// the Clock: it runs while some countdown does, and each tick takes a second
// off every running one.
class PackageCountdowns
{
public:
    using Show = std::function<void(int row, std::chrono::seconds left)>;

    // The countdowns of one list of packages, by row. `show` is told each
    // new time left; the list keeps it in its records. Destroying the board
    // stops its countdowns.
    class Board
    {
    public:
        explicit Board(Show show = {});
        ~Board();
        Board(const Board &) = delete;
        Board &operator=(const Board &) = delete;

        // Starts the countdown of `row` from its expiry and returns the time
        // left it starts from (whole minutes, never below 0); none for an
        // unreadable expiry. A past expiry starts at 0 and does not run.
        std::optional<std::chrono::seconds> start(int row, const QString &expiry);
        // Every countdown of this list stops; the times shown stay.
        void stop();
        // The time left of a running countdown.
        std::optional<std::chrono::seconds> remaining(int row) const;
        int running() const { return int(m_left.size()); }

    private:
        friend class PackageCountdowns;
        void tick();
        Show m_show;
        QHash<int, std::chrono::seconds> m_left;
    };

    static PackageCountdowns &instance();
    // Time left until a local "yyyy-MM-dd HH:mm:ss", cut to whole minutes; none when unreadable.
    static std::optional<std::chrono::seconds> timeLeft(const QString &expiry);
    bool ticking() const { return m_ticker != nullptr; }

private:
    PackageCountdowns() = default;
    void attach(Board *board);
    void detach(Board *board);
    void wake();
    void tick();
    bool anyRunning() const;

    std::vector<Board *> m_boards;
    std::unique_ptr<Ticker> m_ticker;
    const Clock *m_tickerClock = nullptr; // the clock that made the ticker
};
