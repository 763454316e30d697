// Cold start, offscreen and (when there is a display) on X: time from process
// start to the first frame of the splash page, and to the first frame that
// shows the signed-in demo student's home of 25 courses from the stand-in
// (the start-up decision's 3 s wait counted apart), beside a bare Qt Quick
// window in the same run, with and without WebEngine initialised (the
// program's host always initialises it); with a keyring also the signed-in
// demo teacher's home over the stand-in's own data (its five latest classes
// and courses, stories and figures); the resident memory at those frames.
// Prints the medians and the ratios; a fresh data folder each run.
#include "DevServerProcess.h"
#include "StartStore.h"

#include "core/platform/StartupProfile.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// A run's time to its mark and the figures printed on the mark's line ("rss_kb=…").
struct Run
{
    double ms = -1;
    QMap<QByteArray, double> figures;
    // The program's "profile <step> <ms>" lines, from its start, in their order.
    std::vector<std::pair<QByteArray, double>> steps;
};

Run runOnce(const QString &program, const QProcessEnvironment &env,
            const QByteArray &mark = "first frame rss_kb=", const QStringList &arguments = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    const double started = monotonicMs();
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return {};
    QByteArray out;
    while (!(out += p.readAllStandardOutput()).contains(mark)) {
        if (!p.waitForReadyRead(30000)) {
            // What the program said, to tell why it never got there.
            std::fputs(p.readAllStandardError().right(2000).constData(), stderr);
            return {};
        }
    }
    Run run;
    run.ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(10000);
    out += p.readAllStandardOutput();
    const QByteArray line = out.mid(out.indexOf(mark)).split('\n').value(0);
    for (const QByteArray &pair : line.split(' ')) {
        const auto kv = pair.split('=');
        if (kv.size() == 2)
            run.figures[kv[0]] = kv[1].toDouble();
    }
    for (const QByteArray &l : out.split('\n')) {
        if (!l.startsWith("profile "))
            continue;
        const int at = l.lastIndexOf(' ');
        run.steps.emplace_back(l.mid(8, at - 8), l.mid(at + 1).toDouble() - started);
    }
    return run;
}

// A payload of 25 courses for every "home" request.
bool scriptHome(DevServerProcess &server)
{
    QJsonArray courses;
    for (int i = 1; i <= 25; ++i)
        courses.append(QJsonObject{
            {"id", i},
            {"name", QJsonObject{{"ar", QStringLiteral("دورة %1").arg(i)}, {"en", QStringLiteral("Course %1").arg(i)}}},
            {"price", "10"},
            {"is_locked", 0},
            {"is_blocked", 0},
            {"media",
             QJsonArray{QJsonObject{{"url", server.restRoot() + QStringLiteral("pictures/course/%1.png").arg(i)}}}}});
    const QJsonObject home{{"success", true},
                           {"data", QJsonObject{{"courses", courses},
                                                {"teachers", QJsonArray()},
                                                {"coupons", QJsonArray()},
                                                {"packages", QJsonArray()},
                                                {"stories", QJsonArray()},
                                                {"slides", QJsonArray()},
                                                {"my_subscriptions", QJsonArray()},
                                                {"show_store", 0}}}};
    return server.script(QJsonObject{{"path", "home"}, {"status", 200}, {"times", -1}, {"body", home}});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures
{
    std::vector<double> bare, bareWeb, splash, home, teacher, bareRss, splashRss, homeRss, teacherRss;
    // Step -> its times; the order of the first run.
    std::vector<QByteArray> order;
    QMap<QByteArray, std::vector<double>> steps;
    void addSteps(const Run &run, const char *prefix)
    {
        for (const auto &[step, ms] : run.steps) {
            const QByteArray key = prefix + step;
            if (!steps.contains(key))
                order.push_back(key);
            steps[key].push_back(ms);
        }
    }
};

bool measure(const QProcessEnvironment &base, const QString &restRoot, bool keyring, int runs, Figures &f)
{
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("PEXA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("PEXA_STARTUP_PROFILE"), QStringLiteral("1"));
    QProcessEnvironment homeEnv = base;
    homeEnv.insert(QStringLiteral("PEXA_STARTUP_PROFILE"), QStringLiteral("1"));
    homeEnv.insert(QStringLiteral("PEXA_QUIT_AFTER_HOME_COURSES"), QStringLiteral("25"));
    homeEnv.insert(QStringLiteral("PEXA_API_ROOT"), restRoot);
    if (!keyring)
        homeEnv.insert(QStringLiteral("PEXA_KEYCHAIN"), QStringLiteral("memory"));
    // The demo teacher's home shows its five latest courses.
    QProcessEnvironment teacherEnv = homeEnv;
    teacherEnv.insert(QStringLiteral("PEXA_QUIT_AFTER_HOME_COURSES"), QStringLiteral("5"));
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir data; // a first start each time
        env.insert(QStringLiteral("PEXA_DATA_DIR"), data.path());
        const Run bare = runOnce(QStringLiteral(BARE_QUICK), env);
        const Run bareWeb =
            runOnce(QStringLiteral(BARE_QUICK), env, "first frame rss_kb=", {QStringLiteral("--webengine")});
        const Run splash = runOnce(QStringLiteral(PEXA_PROGRAM), env);
        QTemporaryDir student;
        if (!writeStartStore(student.path(), keyring))
            return false;
        homeEnv.insert(QStringLiteral("PEXA_DATA_DIR"), student.path());
        const Run home = runOnce(QStringLiteral(PEXA_PROGRAM), homeEnv, "home rendered");
        // Without a keyring the teacher's token is not seen: the run would be a visitor's again.
        Run teacher;
        QTemporaryDir teacherData;
        if (keyring) {
            if (!writeStartStore(teacherData.path(), keyring, StartRole::Teacher))
                return false;
            teacherEnv.insert(QStringLiteral("PEXA_DATA_DIR"), teacherData.path());
            teacher = runOnce(QStringLiteral(PEXA_PROGRAM), teacherEnv, "home rendered");
            if (teacher.ms < 0) {
                std::fputs("the teacher's run did not reach its home\n", stderr);
                return false;
            }
            f.teacher.push_back(teacher.ms - teacher.figures.value("wait_ms"));
            f.teacherRss.push_back(teacher.figures.value("rss_kb") / 1024);
            f.addSteps(teacher, "teacher: ");
        }
        if (bare.ms < 0 || bareWeb.ms < 0 || splash.ms < 0 || home.ms < 0) {
            std::fputs("a run did not reach its first frame\n", stderr);
            return false;
        }
        f.bare.push_back(bare.ms);
        f.bareWeb.push_back(bareWeb.ms);
        f.splash.push_back(splash.ms);
        f.home.push_back(home.ms - home.figures.value("wait_ms"));
        f.bareRss.push_back(bare.figures.value("rss_kb") / 1024);
        f.splashRss.push_back(splash.figures.value("rss_kb") / 1024);
        f.homeRss.push_back(home.figures.value("rss_kb") / 1024);
        f.addSteps(splash, "splash: ");
        f.addSteps(home, "home:   ");
    }
    return true;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 9;
    // The keyring of the session bus this run was given (tests/unit/keychain/run-with-keyring.sh).
    const bool keyring =
        qEnvironmentVariableIsSet("PEXA_BENCH_KEYRING") && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PEXA_KEYCHAIN"));
    if (!keyring)
        env.insert(QStringLiteral("PEXA_KEYCHAIN"), QStringLiteral("memory"));

    DevServerProcess server;
    if (!server.start() || !scriptHome(server)) {
        std::fputs("the stand-in did not start\n", stderr);
        return 1;
    }
    QStringList platforms{QStringLiteral("offscreen")};
    if (env.contains(QStringLiteral("DISPLAY")))
        platforms << QStringLiteral("xcb");
    for (const QString &platform : platforms) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        Figures f;
        if (!measure(env, server.restRoot(), keyring, runs, f))
            return 1;
        const double b = median(f.bare), bw = median(f.bareWeb), p = median(f.splash), h = median(f.home);
        const double br = median(f.bareRss), pr = median(f.splashRss), hr = median(f.homeRss);
        std::printf("cold start on %s, median of %d runs\n", qPrintable(platform), runs);
        std::printf("  bare Qt Quick window:        %8.1f ms  %6.1f MB\n", b, br);
        std::printf("  the same, WebEngine on:      %8.1f ms\n", bw);
        std::printf("  pexa splash page:            %8.1f ms  %6.1f MB\n", p, pr);
        std::printf("  ratio:                       %8.2f\n", p / b);
        std::printf("  ratio, both WebEngine on:    %8.2f\n", p / bw);
        std::printf("  %s home, 25 courses:   %8.1f ms  %6.1f MB (the 3 s wait taken out)\n",
                    keyring ? "student" : "visitor", h, hr);
        std::printf("  ratio to the bare window:    %8.2f        %6.2f\n", h / b, hr / br);
        if (!f.teacher.empty()) {
            const double t = median(f.teacher), tr = median(f.teacherRss);
            std::printf("  teacher home, 5 courses:     %8.1f ms  %6.1f MB (the 3 s wait taken out)\n", t, tr);
            std::printf("  ratio to the bare window:    %8.2f        %6.2f\n", t / b, tr / br);
        }
        std::printf("  where the time goes (ms from the process start, medians):\n");
        for (const QByteArray &step : f.order)
            std::printf("    %-28s %8.1f\n", step.constData(), median(f.steps.value(step)));
    }
    return 0;
}
