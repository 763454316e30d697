#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

// What the list benchmarks share: their own turn of the event loop, a bounded
// wait on it, the median of a set of figures and the window's frame swaps.
namespace bench {

// One turn of the event loop as the program's own loop runs it: processEvents
// outside exec() leaves deferred deletions (a list's released cards) undone.
inline void spin()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class F>
bool waitFor(F done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        spin();
    }
    return true;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Swaps of the window, timed on the main thread.
struct FrameClock
{
    QElapsedTimer clock;
    std::vector<qint64> swaps; // ns
    explicit FrameClock(QQuickWindow *w)
    {
        clock.start();
        QObject::connect(
            w, &QQuickWindow::frameSwapped, w, [this] { swaps.push_back(clock.nsecsElapsed()); }, Qt::QueuedConnection);
    }
};

} // namespace bench
