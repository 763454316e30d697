// Cold start: time from process start to the first frame of the splash page,
// beside a bare Qt Quick window in the same run. Prints both medians and the ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double runOnce(const QString &program, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.readAllStandardOutput().contains("first frame")) {
        if (!p.waitForReadyRead(30000))
            return -1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(10000);
    return ms;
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

    std::vector<double> pexa, bare;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir data; // a first start each time
        env.insert(QStringLiteral("PEXA_DATA_DIR"), data.path());
        bare.push_back(runOnce(QStringLiteral(BARE_QUICK), env));
        pexa.push_back(runOnce(QStringLiteral(PEXA_PROGRAM), env));
    }
    if (std::find(pexa.begin(), pexa.end(), -1) != pexa.end()
        || std::find(bare.begin(), bare.end(), -1) != bare.end()) {
        std::fputs("a run did not reach its first frame\n", stderr);
        return 1;
    }
    const double p = median(pexa), b = median(bare);
    std::printf("cold start to first frame, median of %d runs\n", runs);
    std::printf("  bare Qt Quick window: %8.1f ms\n", b);
    std::printf("  pexa splash page:     %8.1f ms\n", p);
    std::printf("  ratio:                %8.2f\n", p / b);
    return 0;
}
