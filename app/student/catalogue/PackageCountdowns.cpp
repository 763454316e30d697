/*
 * Runs the countdowns of all boards from one shared one-second ticker. A board registers itself
 * when built and leaves when destroyed; starting a row with time left wakes the ticker, which goes
 * away once no board has a running row. Each tick lowers the stored times first and then tells the
 * board's callback. The times count down from the start value and are not compared with the clock
 * again.
 */
#include "student/catalogue/PackageCountdowns.h"

#include <QDateTime>
#include <algorithm>

using namespace std::chrono_literals;

PackageCountdowns &PackageCountdowns::instance()
{
    // Never deleted, so a board destroyed late in shutdown can still detach.
    static PackageCountdowns *countdowns = new PackageCountdowns;
    return *countdowns;
}

std::optional<std::chrono::seconds> PackageCountdowns::timeLeft(const QString &expiry)
{
    QDateTime at = QDateTime::fromString(expiry, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return std::nullopt;
    at.setTimeSpec(Qt::LocalTime);
    // Negative when the expiry has passed; Board::start raises that to 0.
    const qint64 secs = Clock::instance().now().secsTo(at);
    // Whole minutes only, as the server's expiries are.
    return std::chrono::seconds(secs / 60 * 60);
}

void PackageCountdowns::attach(Board *board) { m_boards.push_back(board); }

void PackageCountdowns::detach(Board *board)
{
    m_boards.erase(std::remove(m_boards.begin(), m_boards.end(), board), m_boards.end());
    if (!anyRunning())
        m_ticker.reset();
}

bool PackageCountdowns::anyRunning() const
{
    return std::any_of(m_boards.begin(), m_boards.end(), [](const Board *b) { return b->running() > 0; });
}

void PackageCountdowns::wake()
{
    // A ticker of a clock that is no longer the installed one would never tick again.
    if (m_ticker && m_tickerClock == &Clock::instance())
        return;
    m_tickerClock = &Clock::instance();
    m_ticker = Clock::instance().every(1s, [this] { tick(); });
}

void PackageCountdowns::tick()
{
    // A board told of its new times may start or stop others: walk a copy.
    const std::vector<Board *> boards = m_boards;
    for (Board *b : boards)
        if (std::find(m_boards.begin(), m_boards.end(), b) != m_boards.end())
            b->tick();
    if (!anyRunning())
        m_ticker.reset(); // the running ticker may go: nothing below uses it
}

PackageCountdowns::Board::Board(Show show) : m_show(std::move(show)) { instance().attach(this); }

PackageCountdowns::Board::~Board() { instance().detach(this); }

std::optional<std::chrono::seconds> PackageCountdowns::Board::start(int row, const QString &expiry)
{
    const auto left = timeLeft(expiry);
    if (!left) {
        // An expiry that cannot be read also ends the countdown the row had before.
        m_left.remove(row);
        return std::nullopt;
    }
    const auto from = std::max(*left, 0s);
    if (from > 0s) {
        m_left.insert(row, from);
        instance().wake();
    } else {
        m_left.remove(row);
    }
    return from;
}

void PackageCountdowns::Board::stop()
{
    m_left.clear();
    if (!instance().anyRunning())
        instance().m_ticker.reset();
}

std::optional<std::chrono::seconds> PackageCountdowns::Board::remaining(int row) const
{
    const auto it = m_left.constFind(row);
    return it == m_left.cend() ? std::nullopt : std::optional<std::chrono::seconds>(*it);
}

void PackageCountdowns::Board::tick()
{
    // Collected first and shown after the loop, because a callback may start or stop rows and
    // change `m_left` under the iterator.
    QList<QPair<int, std::chrono::seconds>> shown;
    for (auto it = m_left.begin(); it != m_left.end();) {
        it.value() -= 1s;
        shown.append({it.key(), it.value()});
        // A finished row stops running here, but its 0 is already in `shown` and still reaches the
        // callback.
        if (it.value() <= 0s)
            it = m_left.erase(it);
        else
            ++it;
    }
    if (m_show)
        for (const auto &[row, left] : shown)
            m_show(row, left);
}
