// The see-all list of 1,000 course cards from the stand-in beside a bare
// ListView of 1,000 plain delegates: time from the push to the first frame
// that shows the list, the frame intervals while a script scrolls it from top
// to bottom (median and worst), and the resident memory at that first frame
// and at the end. Each run is a fresh process of this program (`--child
// bare|cards`); the parent prints the medians and the ratios. Run it on a real
// X display (Xvfb) for frame intervals that mean something.
#include "Await.h"
#include "BenchLoop.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/platform/ResidentMemory.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {
using bench::FrameClock;
using bench::median;
using bench::spin;
using bench::waitFor;

constexpr int kCards = 1000;
constexpr qreal kStep = 60; // pixels per frame while scrolling

QJsonObject coursesReply(const QString &restRoot)
{
    QJsonArray list;
    for (int id = 1; id <= kCards; ++id)
        list.append(QJsonObject{
            {"id", id},
            {"name",
             QJsonObject{{"ar", QStringLiteral("دورة %1").arg(id)}, {"en", QStringLiteral("Course %1").arg(id)}}},
            {"price", "20.000"},
            {"price_after_discount", "18.000"},
            {"discount_percentage", "10"},
            {"for_sale", 1},
            {"is_purchased", 0},
            {"in_cart", 0},
            {"is_favorite", 0},
            {"is_locked", 0},
            {"is_blocked", 0},
            {"teacher_first_name", "Huda"},
            {"teacher_last_name", "Nasser"},
            {"media",
             QJsonArray{QJsonObject{{"url", restRoot + QStringLiteral("pictures/course/%1.png").arg(id % 60 + 1)}}}}});
    return {{"success", true}, {"data", QJsonObject{{"courses", list}, {"total_courses", kCards}}}};
}

// Measures one list: `open` shows it, `ready` says it is filled, `flickable` is scrolled to its end.
int measure(QQuickView *view, const std::function<void()> &open, const std::function<bool()> &ready,
            const std::function<QQuickItem *()> &flickable)
{
    FrameClock frames(view);
    const qint64 t0 = frames.clock.nsecsElapsed();
    open();
    if (!waitFor(ready))
        return 2;
    // The first frame drawn once the list is filled.
    const size_t filledAt = frames.swaps.size();
    if (!waitFor([&] { return frames.swaps.size() > filledAt; }))
        return 3;
    const double firstFrameMs = double(frames.swaps[filledAt] - t0) / 1e6;
    const long rssFirst = residentKilobytes();

    QQuickItem *list = flickable();
    if (!list)
        return 4;
    std::vector<double> intervals;
    size_t seen = frames.swaps.size();
    qint64 last = frames.swaps.back();
    // One step per drawn frame until the end is on screen.
    list->setProperty("contentY", list->property("originY").toReal());
    while (!list->property("atYEnd").toBool()) {
        const qreal y = list->property("contentY").toReal() + kStep;
        list->setProperty("contentY", y);
        if (!waitFor([&] { return frames.swaps.size() > seen; }, 10000))
            return 5;
        seen = frames.swaps.size();
        intervals.push_back(double(frames.swaps.back() - last) / 1e6);
        last = frames.swaps.back();
    }
    const long rssEnd = residentKilobytes();
    std::printf("result first_frame_ms=%.2f frame_median_ms=%.2f frame_worst_ms=%.2f frames=%zu rss_first_kb=%ld "
                "rss_end_kb=%ld\n",
                firstFrameMs, median(intervals), *std::max_element(intervals.begin(), intervals.end()),
                intervals.size(), rssFirst, rssEnd);
    std::fflush(stdout);
    return 0;
}

// Both lists open in a window that has already shown one of their rows, as the
// see-all list opens from the home feed, whose cards are loaded and drawn.
void warmUp(PageHarness &page)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)
        spin();
    page.root()->setProperty("warm", false);
    while (t.elapsed() < 1200)
        spin();
}

const QByteArray kBareHost = R"(import QtQuick
Item {
    property alias source: loader.sourceComponent
    property bool warm: true
    Loader {
        active: parent.warm
        sourceComponent: Rectangle { width: 200; height: 48; color: "#eeeeee"; Text { anchors.centerIn: parent; text: "Row 1" } }
    }
    Loader { id: loader; objectName: "listLoader"; anchors.fill: parent }
    property Component bare: Component {
        ListView {
            objectName: "bareList"
            model: 1000
            delegate: Rectangle {
                required property int index
                width: ListView.view.width
                height: 48
                color: index % 2 ? "#ffffff" : "#eeeeee"
                Text { anchors.centerIn: parent; text: "Row " + parent.index }
            }
        }
    }
}
)";

int bareChild()
{
    PageHarness page;
    if (!page.showQml(QStringLiteral("Bare.qml"), kBareHost, QSize(1280, 768)))
        return 1;
    QQuickItem *root = page.root();
    warmUp(page);
    return measure(
        page.view(), [&] { root->setProperty("source", root->property("bare")); },
        [&] {
            QQuickItem *l = page.item(QStringLiteral("bareList"));
            return l && l->property("count").toInt() == kCards;
        },
        [&] { return page.item(QStringLiteral("bareList")); });
}

int cardsChild()
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    ControllerRegistry::instance().put(new HomeController);
    ControllerRegistry::instance().put(new MyDrawerController);
    ControllerRegistry::instance().put(new ProfileController);
    auto *courses = ControllerRegistry::instance().put(new CourseController);
    // The cards come in one page; the stand-in's fetch is not the list's work.
    if (!f.server.script(QJsonObject{
            {"path", "courses"}, {"status", 200}, {"times", -1}, {"body", coursesReply(f.server.restRoot())}}))
        return 1;
    const auto loaded = pexa::test::awaitTask(courses->getCourses(0));
    if (!loaded) {
        qWarning().noquote() << "loading the courses" << loaded.failure();
        return 1;
    }
    if (courses->allCourses().courses.size() != kCards)
        return 1;

    PageHarness page;
    const QByteArray host = R"(import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
Control {
    property bool warm: true
    property var sample: ({})
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Loader {
            active: warm
            sourceComponent: HomeCourseWidget { fromHome: true; name: sample.name; media: sample.media }
        }
        Loader { objectName: "hostedPage"; anchors.fill: parent }
        OverlayHost {}
    }
}
)";
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    const QJsonObject first = coursesReply(f.server.restRoot())
                                  .value(QStringLiteral("data"))
                                  .toObject()
                                  .value(QStringLiteral("courses"))
                                  .toArray()
                                  .first()
                                  .toObject();
    page.root()->setProperty("sample", first.toVariantMap());
    warmUp(page);
    return measure(
        page.view(),
        [&] {
            Router::instance().toNamed(routes::seeAll,
                                       QVariantMap{{"title", "Courses"}, {"isCourse", true}, {"isPackages", false}});
            page.item(QStringLiteral("hostedPage"))
                ->setProperty("source", QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/seeall/SeeAll.qml")));
        },
        [&] {
            QQuickItem *g = page.item(QStringLiteral("seeAllGrid"));
            return g && g->property("count").toInt() == kCards;
        },
        [&] { return page.item(QStringLiteral("seeAllGrid")); });
}

using Figures = std::map<std::string, double>;

bool runChild(const QString &kind, Figures &out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "the %s run failed (%d)\n", qPrintable(kind), p.exitCode());
        return false;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("result "))
            continue;
        for (const QByteArray &pair : line.mid(7).split(' ')) {
            const auto kv = pair.split('=');
            if (kv.size() == 2)
                out[kv[0].toStdString()] = kv[1].toDouble();
        }
        return true;
    }
    return false;
}
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        QGuiApplication app(argc, argv);
        return qstrcmp(argv[2], "bare") == 0 ? bareChild() : cardsChild();
    }
    QCoreApplication app(argc, argv);
    // Frame intervals on a real X display when there is one (the suite runs under Xvfb).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5;
    std::map<std::string, std::vector<double>> bare, cards;
    for (int i = 0; i < runs; ++i) {
        Figures b, c;
        if (!runChild(QStringLiteral("bare"), b) || !runChild(QStringLiteral("cards"), c))
            return 1;
        for (const auto &[k, v] : b)
            bare[k].push_back(v);
        for (const auto &[k, v] : c)
            cards[k].push_back(v);
    }
    auto row = [&](const char *label, const char *key, const char *unit) {
        const double b = median(bare[key]), c = median(cards[key]);
        std::printf("  %-30s %9.1f %-3s %9.1f %-3s %6.2f\n", label, b, unit, c, unit, b > 0 ? c / b : 0.0);
    };
    std::printf("1,000-item list on %s, median of %d runs: bare ListView, see-all course cards, ratio\n",
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")), runs);
    row("push to first frame", "first_frame_ms", "ms");
    row("frame interval, median", "frame_median_ms", "ms");
    row("frame interval, worst", "frame_worst_ms", "ms");
    row("frames to the end", "frames", "");
    row("resident at first frame", "rss_first_kb", "kB");
    row("resident at the end", "rss_end_kb", "kB");
    return 0;
}
