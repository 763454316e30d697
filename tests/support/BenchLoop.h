#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMap>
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

// Resident kB of a process, from /proc.
inline qint64 residentKb(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
// This process and every process below it (the web engine's renderers and GPU process).
inline qint64 treeResidentKb()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    QMap<QString, QString> parentOf;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!pid.front().isDigit() || !f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        parentOf.insert(pid, QString::fromLatin1(rest.value(1)));
    }
    qint64 total = 0;
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
        QString p = it.key();
        for (int depth = 0; depth < 8 && !p.isEmpty() && p != self; ++depth)
            p = parentOf.value(p);
        if (p == self)
            total += residentKb(it.key());
    }
    return total;
}

} // namespace bench
