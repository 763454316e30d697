// A 1 GiB lecture video (a sparse file, so the disk holds nothing) sent by the
// upload queue to the stand-in: resident memory sampled every 100 ms against
// its value just before the upload, the longest wait between two progress
// reports, and the rate. The body is streamed from the file and the stand-in
// counts it, so neither side should hold it.
#include "StandInFixture.h"

#include "core/controllers/MainController.h"
#include "core/platform/ResidentMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {
constexpr qint64 kSize = 1024LL * 1024 * 1024;
// In kilobytes, the unit of residentKilobytes(). 64 MiB is a sixteenth of the file, so a process
// that held the whole body would go far past it.
constexpr long kAllowedRiseKb = 64 * 1024;
constexpr qint64 kAllowedGapMs = 1000;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    f.signIn(QStringLiteral("teacher-token-201"), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lecture.mp4"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kSize))
        return 2;
    file.close();
    // Both values become 2 GiB, twice the one file, and are set before the controller is created
    // and the item is added.
    constans().setMaxQueueUpload(2 * kSize);
    constans().setUploadBudget(2 * kSize);

    MainController main;
    main.onInit();
    QElapsedTimer clock;
    qint64 lastReport = 0, longestGap = 0;
    int lastPercent = -1;
    // The clock starts just before the item is queued and lastReport starts at 0, so the wait for
    // the first report counts too. Reports at 300, 500 and 1,400 ms give gaps of 300, 200 and 900,
    // and 900 is kept.
    QObject::connect(&main, &MainController::uploadPercentChanged, [&](qint64, int percent) {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastReport);
        lastReport = now;
        lastPercent = percent;
    });
    const long before = residentKilobytes();
    long peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, residentKilobytes()); });
    sampler.start(100);
    clock.start();
    const auto item = models::teacher::UploadFileModel::make(QStringLiteral("create"), main.nextCreateId(), 1, 7, kSize,
                                                             path, QStringLiteral("Lecture"), QString(), true, {}, {});
    if (!main.addUpload(item))
        return 3;
    // The sampler's timer and the queued network events run from this loop. After 500 s it simply
    // ends, and the checks below decide the exit code.
    while (!main.uploadList().isEmpty() && clock.elapsed() < 500000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 ms = clock.elapsed();
    sampler.stop();
    // One more sample covers growth since the last 100 ms tick.
    peak = std::max(peak, residentKilobytes());

    const QJsonArray sent = f.requestsTo(QStringLiteral("teacher/courses/elements/create"));
    // Stays -1 when no request or no "video" part is found, which can't equal kSize.
    qint64 arrived = -1;
    if (!sent.isEmpty())
        for (const QJsonValue &p : sent.last().toObject().value(QStringLiteral("parts")).toArray())
            if (p.toObject().value(QStringLiteral("name")).toString() == QLatin1String("video"))
                arrived = p.toObject().value(QStringLiteral("bytes")).toInteger();
    // 1,024 MiB in 8,000 ms gives 128.0; a zero time gives 0 instead of a division by zero.
    const double mbPerSecond = ms > 0 ? double(kSize) / (1024 * 1024) / (double(ms) / 1000) : 0;
    std::printf("result upload_ms=%lld rate_mb_s=%.1f rss_before_kb=%ld rss_rise_kb=%ld longest_report_gap_ms=%lld "
                "last_percent=%d arrived_bytes=%lld\n",
                static_cast<long long>(ms), mbPerSecond, before, peak - before, static_cast<long long>(longestGap),
                lastPercent, static_cast<long long>(arrived));
    std::fflush(stdout);
    // The figures are already printed, so a failed run still shows them. An incomplete upload
    // exits with 4 before the limits are judged.
    if (arrived != kSize || lastPercent != 100)
        return 4;
    if (peak - before > kAllowedRiseKb || longestGap > kAllowedGapMs)
        return 5;
    return 0;
}
