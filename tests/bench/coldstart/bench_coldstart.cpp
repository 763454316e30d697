// Cold start: time from process start to the first frame of the splash page,
// and to a rendered student home of 25 courses (a visitor with stored levels,
// against the stand-in), beside a bare Qt Quick window in the same run.
// Prints the medians and the ratios.
#include "DevServerProcess.h"

#include "core/services/KeyValueStore.h"
#include "core/services/CredentialStore.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double runOnce(const QString &program, const QProcessEnvironment &env, const QByteArray &mark = "first frame")
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray out;
    while (!(out += p.readAllStandardOutput()).contains(mark)) {
        if (!p.waitForReadyRead(30000)) {
            // What the program said, to tell why it never got there.
            std::fputs(p.readAllStandardError().right(2000).constData(), stderr);
            return -1;
        }
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(10000);
    return ms;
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

// A visitor who chose the levels before: the start goes straight to the student home.
bool writeVisitorStore(const QString &folder)
{
    auto store = QCoro::waitFor(KeyValueStore::open(folder, std::make_unique<MemoryCredentialStore>()));
    if (!store)
        return false;
    const QString level = QStringLiteral(R"({"title":{"ar":"م","en":"L"},"id":%1})");
    store->set(QStringLiteral("isCleared"), true);
    store->set(QStringLiteral("sectionData"), level.arg(1));
    store->set(QStringLiteral("unvData"), level.arg(101));
    store->set(QStringLiteral("subjectData"), level.arg(102));
    store->set(QStringLiteral("role_id"), 0);
    store->flush();
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 9;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PEXA_KEYCHAIN"), QStringLiteral("memory"));
    env.insert(QStringLiteral("PEXA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));

    DevServerProcess server;
    if (!server.start() || !scriptHome(server)) {
        std::fputs("the stand-in did not start\n", stderr);
        return 1;
    }
    QProcessEnvironment homeEnv = env;
    homeEnv.remove(QStringLiteral("PEXA_QUIT_AFTER_FIRST_FRAME"));
    homeEnv.insert(QStringLiteral("PEXA_QUIT_AFTER_HOME_COURSES"), QStringLiteral("25"));
    homeEnv.insert(QStringLiteral("PEXA_API_ROOT"), server.restRoot());

    std::vector<double> pexa, bare, home;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir data; // a first start each time
        env.insert(QStringLiteral("PEXA_DATA_DIR"), data.path());
        bare.push_back(runOnce(QStringLiteral(BARE_QUICK), env));
        pexa.push_back(runOnce(QStringLiteral(PEXA_PROGRAM), env));
        QTemporaryDir visitor;
        if (!writeVisitorStore(visitor.path()))
            return 1;
        homeEnv.insert(QStringLiteral("PEXA_DATA_DIR"), visitor.path());
        home.push_back(runOnce(QStringLiteral(PEXA_PROGRAM), homeEnv, "home rendered"));
    }
    if (std::find(pexa.begin(), pexa.end(), -1) != pexa.end() || std::find(bare.begin(), bare.end(), -1) != bare.end()
        || std::find(home.begin(), home.end(), -1) != home.end()) {
        std::fputs("a run did not reach its first frame\n", stderr);
        return 1;
    }
    const double p = median(pexa), b = median(bare), h = median(home);
    std::printf("cold start to first frame, median of %d runs\n", runs);
    std::printf("  bare Qt Quick window:        %8.1f ms\n", b);
    std::printf("  pexa splash page:            %8.1f ms\n", p);
    std::printf("  ratio:                       %8.2f\n", p / b);
    std::printf("  student home, 25 courses:    %8.1f ms\n", h);
    std::printf("  ratio to the bare window:    %8.2f\n", h / b);
    return 0;
}
