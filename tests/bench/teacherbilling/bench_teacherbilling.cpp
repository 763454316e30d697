// The teacher's billing page with 5,000 rows in each tab (the stand-in's
// "dev/teacher_billing_rows"), handed to the lists ten at a time as the page
// asks at each list's end: per tab, the time from the push to the first frame
// that shows its first page, the frame intervals while a script scrolls it to
// its last row (median and worst; the waits for a page to arrive are left out
// and counted) and the resident memory at that first frame and at the end.
// Each tab is a fresh process (`--child <tab>`). Figures are read, never asserted.
#include "Await.h"
#include "ListBench.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/utils/Language.h"
#include "teacher/billing/BillingTeacherController.h"

#include <QQuickItem>

namespace {
constexpr int kRows = 5000;
const char *const kLists[] = {"activeClassList", "coursesList", "payLinkList"};

int tabChild(int tab)
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    f.signIn(QStringLiteral("teacher-token-201"), 2);
    ControllerRegistry::instance().put(new MyDrawerController);
    auto &net = locator().get<NetworkService>();
    if (!pexa::test::awaitTask(
            net.postwithtokenReply(QStringLiteral("dev/teacher_billing_rows"), JsonBody{{"count", kRows}})))
        return 1;

    PageHarness page;
    const QByteArray host =
        bench::appHost("Pexa.Teacher.Billing",
                       "BillingCard { title: \"Active Class\"; subtitle: \"Physics\"; amountText: \" 1/2 KD\" }");
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    bench::warmUp(page);

    bench::FrameClock frames(page.view());
    const qint64 t0 = frames.clock.nsecsElapsed();
    Router::instance().toNamed(routes::billingTeacher, QVariantMap{{"value", tab}});
    page.item(QStringLiteral("hostedPage"))
        ->setProperty("source", QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Teacher/Billing/BillingTeacher.qml")));
    const auto list = [&] { return page.item(QString::fromLatin1(kLists[tab])); };
    const auto controller = [] { return ControllerRegistry::instance().findOrNull<BillingTeacherController>(); };
    if (!bench::waitFor([&] {
            QQuickItem *l = list();
            return l && l->isVisible() && l->property("count").toInt() == 10 && controller()
                   && !controller()->isLoading();
        }))
        return 2;
    const size_t filledAt = frames.swaps.size();
    if (!bench::waitFor([&] { return frames.swaps.size() > filledAt; }))
        return 3;
    const double firstFrameMs = double(frames.swaps[filledAt] - t0) / 1e6;
    const long rssFirst = residentKilobytes();

    QQuickItem *l = list();
    std::vector<double> intervals;
    int pageWaits = 0;
    size_t seen = frames.swaps.size();
    qint64 last = frames.swaps.back();
    while (l->property("count").toInt() < kRows || !l->property("atYEnd").toBool()) {
        if (l->property("atYEnd").toBool()) {
            // At the end of what is held: the next page is on its way.
            const int held = l->property("count").toInt();
            if (!bench::waitFor([&] { return l->property("count").toInt() > held; }, 10000))
                return 4;
            ++pageWaits;
            bench::waitFor([&] { return frames.swaps.size() > seen; }, 1000);
            seen = frames.swaps.size();
            last = frames.swaps.back();
            continue;
        }
        const qreal end = l->property("contentHeight").toReal() + l->property("originY").toReal() - l->height();
        l->setProperty("contentY", std::min(end, l->property("contentY").toReal() + bench::kScrollStep));
        if (!bench::waitFor([&] { return frames.swaps.size() > seen; }, 10000))
            return 5;
        seen = frames.swaps.size();
        intervals.push_back(double(frames.swaps.back() - last) / 1e6);
        last = frames.swaps.back();
    }
    if (intervals.empty())
        return 6;
    std::printf("result first_frame_ms=%.2f frame_median_ms=%.2f frame_worst_ms=%.2f frames=%zu page_waits=%d "
                "rss_first_kb=%ld rss_end_kb=%ld\n",
                firstFrameMs, bench::median(intervals), *std::max_element(intervals.begin(), intervals.end()),
                intervals.size(), pageWaits, rssFirst, residentKilobytes());
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QGuiApplication app(argc, argv);
        return tabChild(std::atoi(argv[2]));
    }
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    std::printf("The teacher's billing page, 5,000 rows a tab, ten a page, on %s\n",
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    const char *const names[] = {"Active Class", "Courses", "Pay Link"};
    for (int tab = 0; tab < 3; ++tab) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(tab)});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::fprintf(stderr, "the %s run failed (%d)\n", names[tab], p.exitCode());
            return 1;
        }
        for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
            if (line.startsWith("result "))
                std::printf("  %-12s %s\n", names[tab], line.mid(7).constData());
    }
    return 0;
}
