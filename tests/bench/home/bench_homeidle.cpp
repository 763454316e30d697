// The loaded home at rest, nothing touched: the program's CPU time (its own and
// its children's) over a window of seconds once the home has loaded and its
// pictures are in, the requests it sent meanwhile, how often its main thread
// woke, the frames it drew and the items that changed in them. The homes: a
// visitor's over the stand-in's own demo data, with its slides (the carousel,
// which plays by itself) and without; the signed-in demo student's home
// without slides, with no package counting down and with one counting down on
// screen; the signed-in demo teacher's home. On the default scene graph and on
// the software one, on the test command's X display when it has one.
// Figures are read, never asserted. BENCH_IDLE_SECONDS (60), BENCH_SETTLE_SECONDS (20);
// BENCH_IDLE_ONLY (a word of the homes' labels, e.g. "teacher") runs only the homes it names.
// The signed-in homes want the keyring of a session bus (PEXA_BENCH_KEYRING,
// tests/unit/keychain/run-with-keyring.sh); without one they are left out.
#include "DevServerProcess.h"
#include "StartStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
// User and system time of the process and of every process below it, in seconds.
double cpuSeconds(qint64 root)
{
    QMap<qint64, qint64> parent;
    QMap<qint64, double> cpu;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The fields after the command's name, which may hold spaces.
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() < 13)
            continue;
        parent[pid] = f[1].toLongLong();
        cpu[pid] = (f[11].toDouble() + f[12].toDouble()) / tick;
    }
    double sum = 0;
    for (auto it = cpu.cbegin(); it != cpu.cend(); ++it)
        for (qint64 p = it.key(); p > 1; p = parent.value(p, 0))
            if (p == root) {
                sum += it.value();
                break;
            }
    return sum;
}

// How many times a thread went to sleep and was woken since it started.
qint64 wakeups(qint64 pid, qint64 tid)
{
    QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return 0;
}

// The same for every thread of the process, by thread.
QMap<qint64, qint64> threadWakeups(qint64 pid)
{
    QMap<qint64, qint64> out;
    for (const QString &t : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        out.insert(t.toLongLong(), wakeups(pid, t.toLongLong()));
    return out;
}

QString threadName(qint64 pid, qint64 tid)
{
    QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(tid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
}

// The wake-ups between two readings by thread name, of the threads that live
// at the second (a thread that ended meanwhile takes its count with it).
QMap<QString, qint64> wakeupsBetween(qint64 pid, const QMap<qint64, qint64> &from, const QMap<qint64, qint64> &to)
{
    QMap<QString, qint64> out;
    for (auto it = to.cbegin(); it != to.cend(); ++it)
        out[it.key() == pid ? QStringLiteral("main") : threadName(pid, it.key())] +=
            it.value() - from.value(it.key(), 0);
    return out;
}

bool asked(DevServerProcess &server, const QString &path)
{
    for (const QJsonValue &r : server.requests())
        if (r.toObject().value(QLatin1String("path")).toString() == path)
            return true;
    return false;
}

enum class Who { Visitor, Student, Teacher };

struct Home
{
    const char *label;
    Who who;
    bool slides = true;    // the carousel as served
    bool countdown = true; // packages with an end as served (the first one on screen)
};

// The stand-in's own home for the levels of the start store, as it answers `token`.
QJsonObject servedHome(DevServerProcess &server, const QByteArray &token)
{
    QNetworkAccessManager net;
    QNetworkRequest request(QUrl(
        server.restRoot() + QStringLiteral("home?first_category_id=1&second_category_id=101&third_category_id=102")));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply *reply = net.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject home = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return home;
}

// The served home without what the case leaves out, as the reply to every home request.
bool scriptHome(DevServerProcess &server, const Home &c, const QByteArray &token)
{
    if (c.who == Who::Teacher || (c.slides && c.countdown))
        return true;
    QJsonObject home = servedHome(server, token);
    QJsonObject data = home.value(QLatin1String("data")).toObject();
    if (data.isEmpty())
        return false;
    if (!c.slides)
        data.insert(QStringLiteral("slides"), QJsonArray());
    if (!c.countdown) {
        QJsonArray packages;
        for (const QJsonValue &v : data.value(QLatin1String("packages")).toArray()) {
            QJsonObject p = v.toObject();
            p.remove(QStringLiteral("expired_at"));
            packages.append(p);
        }
        data.insert(QStringLiteral("packages"), packages);
    }
    home.insert(QStringLiteral("data"), data);
    return server.script(QJsonObject{{"path", "home"}, {"status", 200}, {"times", -1}, {"body", home}});
}

// The start store of writeStartStore signed in as `role` with `token` (in the keyring).
bool signIn(const QString &folder, int role, const QString &token)
{
    auto opened = pexa::test::awaitTask(KeyValueStore::open(folder, std::make_unique<KeychainCredentialStore>()));
    if (!opened)
        return false;
    auto store = opened.take();
    if (!store)
        return false;
    store->set(QStringLiteral("role_id"), role);
    store->set(QStringLiteral("token"), token);
    if (!pexa::test::awaitTask(store->flushSecrets()))
        return false;
    store->flush();
    return true;
}

struct Figures
{
    double share = -1; // of a core
    int requests = 0;
    double mainWakeups = 0, allWakeups = 0; // a second
    QList<QPair<QString, double>> threads;  // the threads that woke most, a second
    int frames = 0;
    QList<QPair<QString, int>> changed; // item, times marked changed
};

// The scene graph's frame lines and the items marked changed, from the program's log.
void readLog(const QByteArray &log, Figures &f)
{
    static const QRegularExpression item(QStringLiteral("(\\w+)\\(0x[0-9a-f]+(?:, name=\"([^\"]*)\")?"));
    QMap<QString, int> changed;
    for (const QByteArray &raw : log.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.contains(QLatin1String("rendered in")) || line.contains(QLatin1String("Frame rendered with"))) {
            ++f.frames;
        } else if (line.contains(QLatin1String("dirty"))) {
            const auto m = item.match(line);
            if (m.hasMatch())
                ++changed[m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + ' ' + m.captured(2)];
        }
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        f.changed.append({it.key(), it.value()});
    std::sort(f.changed.begin(), f.changed.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
}

// One run: the figures of the program at rest (share -1 when it did not get there).
Figures idle(DevServerProcess &server, const Home &c, QProcessEnvironment env, int settle, int window)
{
    Figures f;
    QTemporaryDir data;
    const QByteArray token = c.who == Who::Student   ? "student-token-101"
                             : c.who == Who::Teacher ? "teacher-token-201"
                                                     : "";
    if (!server.reset() || !writeStartStore(data.path(), c.who != Who::Visitor))
        return f;
    if (c.who == Who::Teacher && !signIn(data.path(), 2, QString::fromLatin1(token)))
        return f;
    if (!scriptHome(server, c, token))
        return f;
    env.insert(QStringLiteral("PEXA_DATA_DIR"), data.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PEXA_PROGRAM));
    if (!p.waitForStarted(10000))
        return f;
    const QString home = c.who == Who::Teacher ? QStringLiteral("teacher/home") : QStringLiteral("home");
    QElapsedTimer t;
    t.start();
    while (!asked(server, home) && t.elapsed() < 30000)
        p.waitForFinished(200);
    if (p.state() != QProcess::Running || !asked(server, home)) {
        std::fprintf(stderr, "the program did not ask for its %s\n", qPrintable(home));
        std::fputs(p.readAllStandardError().right(4000).constData(), stderr);
        return f;
    }
    p.waitForFinished(settle * 1000);
    p.readAllStandardError();
    const int before = int(server.requests().size());
    const qint64 pid = p.processId();
    const double from = cpuSeconds(pid);
    const qint64 mainFrom = wakeups(pid, pid);
    const QMap<qint64, qint64> allFrom = threadWakeups(pid);
    t.restart();
    p.waitForFinished(window * 1000);
    const double used = cpuSeconds(pid) - from;
    const double wall = double(t.elapsed()) / 1000;
    f.mainWakeups = double(wakeups(pid, pid) - mainFrom) / wall;
    for (const auto &[name, n] : wakeupsBetween(pid, allFrom, threadWakeups(pid)).asKeyValueRange()) {
        f.allWakeups += double(n) / wall;
        if (n > 0 && name != QLatin1String("main"))
            f.threads.append({name, double(n) / wall});
    }
    std::sort(f.threads.begin(), f.threads.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    f.requests = int(server.requests().size()) - before;
    readLog(p.readAllStandardError(), f);
    const bool running = p.state() == QProcess::Running;
    p.terminate();
    if (!p.waitForFinished(10000))
        p.kill();
    if (running)
        f.share = used / wall;
    return f;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto setting = [](const char *name, int fallback) {
        const int v = qEnvironmentVariableIntValue(name);
        return v > 0 ? v : fallback;
    };
    const int window = setting("BENCH_IDLE_SECONDS", 60);
    const int settle = setting("BENCH_SETTLE_SECONDS", 20);
    // The keyring of the session bus this run was given (tests/unit/keychain/run-with-keyring.sh).
    const bool keyring =
        qEnvironmentVariableIsSet("PEXA_BENCH_KEYRING") && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    DevServerProcess server;
    if (!server.start()) {
        std::fputs("the stand-in did not start\n", stderr);
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PEXA_KEYCHAIN"));
    if (!keyring)
        env.insert(QStringLiteral("PEXA_KEYCHAIN"), QStringLiteral("memory"));
    env.insert(QStringLiteral("PEXA_API_ROOT"), server.restRoot());
    env.insert(QStringLiteral("PEXA_RTDB_ROOT"), server.rtdbRoot());
    env.insert(QStringLiteral("PEXA_IMAGE_HOST"), server.restRoot() + QStringLiteral("images/"));
    env.insert(QStringLiteral("PEXA_TILE_URL"),
               QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(server.port()));
    // Each frame and each item marked changed leaves a line in the log.
    QString rules = env.value(QStringLiteral("QT_LOGGING_RULES"));
    rules += QStringLiteral("%1qt.scenegraph.time.renderloop.debug=true;qt.quick.dirty.debug=true")
                 .arg(rules.isEmpty() ? QString() : QStringLiteral(";"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   env.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    std::printf("the home at rest on %s, %d s after its home request, over %d s\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))), settle, window);
    if (!keyring)
        std::puts("  (no keyring: the signed-in homes are left out)");
    const Home homes[] = {
        {"visitor, as served:", Who::Visitor},
        {"visitor, no slides:", Who::Visitor, false},
        {"student, no countdown:", Who::Student, false, false},
        {"student, countdown:", Who::Student, false, true},
        {"teacher:", Who::Teacher},
    };
    const QString only = qEnvironmentVariable("BENCH_IDLE_ONLY");
    for (const QString &backend : {QString(), QStringLiteral("software")}) {
        QProcessEnvironment e = env;
        if (backend.isEmpty())
            e.remove(QStringLiteral("QT_QUICK_BACKEND"));
        else
            e.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
        std::printf(" %s scene graph\n", backend.isEmpty() ? "default" : "software");
        for (const Home &c : homes) {
            if ((c.who != Who::Visitor && !keyring) || !QString::fromLatin1(c.label).contains(only))
                continue;
            const Figures f = idle(server, c, e, settle, window);
            if (f.share < 0)
                return 1;
            std::printf("  %-23s %6.2f %% of a core, %d requests, main thread woke %.1f/s (all threads %.1f/s), "
                        "%d frames\n",
                        c.label, 100 * f.share, f.requests, f.mainWakeups, f.allWakeups, f.frames);
            QStringList threads;
            for (qsizetype i = 0; i < f.threads.size() && i < 4; ++i)
                threads << QStringLiteral("%1 %2/s").arg(f.threads[i].first).arg(f.threads[i].second, 0, 'f', 1);
            if (!threads.isEmpty())
                std::printf("      other threads woke: %s\n", qPrintable(threads.join(QLatin1String(", "))));
            for (qsizetype i = 0; i < f.changed.size() && i < 5; ++i)
                std::printf("      changed %5d x %s\n", f.changed[i].second, qPrintable(f.changed[i].first));
            std::fflush(stdout);
        }
    }
    return 0;
}
