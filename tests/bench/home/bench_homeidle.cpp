// The loaded home at rest: a visitor's home over the stand-in's own demo data,
// nothing touched; the program's CPU time (its own and its children's) over a
// window of seconds once the home has loaded and its pictures are in, and the
// requests it sent meanwhile; then the same home without its slides (the
// carousel, which plays by itself, taken out). On the default scene graph and
// on the software one, on the test command's X display when it has one.
// Figures are read, never asserted. BENCH_IDLE_SECONDS (60), BENCH_SETTLE_SECONDS (20).
#include "DevServerProcess.h"
#include "StartStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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

bool homeAsked(DevServerProcess &server)
{
    for (const QJsonValue &r : server.requests())
        if (r.toObject().value(QLatin1String("path")).toString() == QLatin1String("home"))
            return true;
    return false;
}

// The stand-in's own home for the visitor's levels without its slides, as the reply to every home request.
bool scriptHomeWithoutSlides(DevServerProcess &server)
{
    QNetworkAccessManager net;
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(
        server.restRoot() + QStringLiteral("home?first_category_id=1&second_category_id=101&third_category_id=102"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QJsonObject home = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    QJsonObject data = home.value(QLatin1String("data")).toObject();
    if (data.isEmpty())
        return false;
    data.insert(QStringLiteral("slides"), QJsonArray());
    home.insert(QStringLiteral("data"), data);
    return server.script(QJsonObject{{"path", "home"}, {"status", 200}, {"times", -1}, {"body", home}});
}

// One run: the share of a core the program took while idle (-1 when it did not get there).
double idleShare(DevServerProcess &server, bool slides, QProcessEnvironment env, int settle, int window, int &requests)
{
    QTemporaryDir data;
    if (!server.reset() || (!slides && !scriptHomeWithoutSlides(server)) || !writeStartStore(data.path(), false))
        return -1;
    env.insert(QStringLiteral("PEXA_DATA_DIR"), data.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(PEXA_PROGRAM));
    if (!p.waitForStarted(10000))
        return -1;
    QElapsedTimer t;
    t.start();
    while (!homeAsked(server) && t.elapsed() < 30000)
        p.waitForFinished(200);
    if (p.state() != QProcess::Running || !homeAsked(server)) {
        std::fputs("the program did not ask for its home\n", stderr);
        return -1;
    }
    p.waitForFinished(settle * 1000);
    const int before = int(server.requests().size());
    const double from = cpuSeconds(p.processId());
    t.restart();
    p.waitForFinished(window * 1000);
    const double used = cpuSeconds(p.processId()) - from;
    const double wall = double(t.elapsed()) / 1000;
    requests = int(server.requests().size()) - before;
    const bool running = p.state() == QProcess::Running;
    p.terminate();
    if (!p.waitForFinished(10000))
        p.kill();
    return running ? used / wall : -1;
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
    DevServerProcess server;
    if (!server.start()) {
        std::fputs("the stand-in did not start\n", stderr);
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PEXA_KEYCHAIN"), QStringLiteral("memory"));
    env.insert(QStringLiteral("PEXA_API_ROOT"), server.restRoot());
    env.insert(QStringLiteral("PEXA_IMAGE_HOST"), server.restRoot() + QStringLiteral("images/"));
    env.insert(QStringLiteral("PEXA_TILE_URL"),
               QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(server.port()));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   env.contains(QStringLiteral("DISPLAY")) ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    std::printf("the visitor's home at rest on %s, %d s after its home request, over %d s\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))), settle, window);
    for (const QString &backend : {QString(), QStringLiteral("software")}) {
        QProcessEnvironment e = env;
        if (backend.isEmpty())
            e.remove(QStringLiteral("QT_QUICK_BACKEND"));
        else
            e.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
        for (const bool slides : {true, false}) {
            int requests = 0;
            const double share = idleShare(server, slides, e, settle, window, requests);
            if (share < 0)
                return 1;
            std::printf("  %-21s %-19s %6.2f %% of a core, %d requests\n",
                        backend.isEmpty() ? "default scene graph," : "software scene graph,",
                        slides ? "as served:" : "without slides:", 100 * share, requests);
            std::fflush(stdout);
        }
    }
    return 0;
}
