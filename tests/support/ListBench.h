#pragma once

#include "BenchLoop.h"
#include "PageHarness.h"

#include "core/platform/ResidentMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// What the long-list benchmarks share: a list of the app beside a bare ListView
// of 1,000 plain rows (or as many as the list has) in the same run, each in a
// fresh process of the benchmark (`--child bare|cards`). Each child prints one
// "result" line: the time from the push to the first frame that shows the
// filled list, the frame intervals while a script scrolls it to its end
// (median, worst) and the resident memory at that first frame and at the end;
// the parent prints the medians and the ratios.
namespace bench {

inline constexpr qreal kScrollStep = 60; // pixels per drawn frame

// The items and all objects (items, attached objects, helpers such as a
// border's pen or a file reader) a delegate is made of, itself included.
struct ObjectCount
{
    int items = 0;
    int objects = 0;
};

inline ObjectCount countObjects(QObject *root)
{
    QSet<QObject *> seen;
    std::vector<QObject *> todo{root};
    while (!todo.empty()) {
        QObject *o = todo.back();
        todo.pop_back();
        if (!o || seen.contains(o))
            continue;
        seen.insert(o);
        for (QObject *c : o->children())
            todo.push_back(c);
        if (auto *item = qobject_cast<QQuickItem *>(o))
            for (QQuickItem *c : item->childItems())
                todo.push_back(c);
    }
    ObjectCount n;
    n.objects = int(seen.size());
    for (QObject *o : seen)
        n.items += qobject_cast<QQuickItem *>(o) ? 1 : 0;
    return n;
}

// Measures one list: `open` shows it, `ready` says it is filled, `flickable` is scrolled to its end.
// `atFirstFrame`, when given, adds figures of its own (" key=value" pairs) to the result line.
inline int measure(QQuickView *view, const std::function<void()> &open, const std::function<bool()> &ready,
                   const std::function<QQuickItem *()> &flickable,
                   const std::function<std::string()> &atFirstFrame = {})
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
    const std::string extra = atFirstFrame ? atFirstFrame() : std::string();

    QQuickItem *list = flickable();
    if (!list)
        return 4;
    std::vector<double> intervals;
    size_t seen = frames.swaps.size();
    qint64 last = frames.swaps.back();
    // One step per drawn frame until the end is on screen.
    list->setProperty("contentY", list->property("originY").toReal());
    while (!list->property("atYEnd").toBool()) {
        const qreal y = list->property("contentY").toReal() + kScrollStep;
        list->setProperty("contentY", y);
        if (!waitFor([&] { return frames.swaps.size() > seen; }, 10000))
            return 5;
        seen = frames.swaps.size();
        intervals.push_back(double(frames.swaps.back() - last) / 1e6);
        last = frames.swaps.back();
    }
    if (intervals.empty())
        return 6;
    const long rssEnd = residentKilobytes();
    std::printf("result first_frame_ms=%.2f frame_median_ms=%.2f frame_worst_ms=%.2f frames=%zu rss_first_kb=%ld "
                "rss_end_kb=%ld%s\n",
                firstFrameMs, median(intervals), *std::max_element(intervals.begin(), intervals.end()),
                intervals.size(), rssFirst, rssEnd, extra.c_str());
    std::fflush(stdout);
    return 0;
}

// Both lists open in a window that has already shown one of their rows (the
// host's `warm` Loader), as a list of the app opens from a page whose cards are
// loaded and drawn: neither figure carries the first compile of the shaders.
inline void warmUp(PageHarness &page)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000)
        spin();
    page.root()->setProperty("warm", false);
    while (t.elapsed() < 1200)
        spin();
}

inline constexpr char kBareHost[] = R"(import QtQuick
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

// The host of a page of the app: the root view's direction, font and overlay,
// the `warm` Loader showing one row of the list first (`warmRow`, a component
// of `module` given the host's `sample`) and the page's Loader "hostedPage".
inline QByteArray appHost(const QByteArray &module, const QByteArray &warmRow)
{
    return "import QtQuick\nimport QtQuick.Controls\nimport Pexa\nimport " + module + R"(
Control {
    property bool warm: true
    property var sample: ({})
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Loader {
            active: warm
            sourceComponent: )"
           + warmRow + R"(
        }
        Loader { objectName: "hostedPage"; anchors.fill: parent }
        OverlayHost {}
    }
}
)";
}

// The bare ListView of 1,000 plain rows (or `rows`).
inline int bareChild(int rows = 1000)
{
    PageHarness page;
    const QByteArray host = QByteArray(kBareHost).replace("model: 1000", "model: " + QByteArray::number(rows));
    if (!page.showQml(QStringLiteral("Bare.qml"), host, QSize(1280, 768)))
        return 1;
    QQuickItem *root = page.root();
    warmUp(page);
    return measure(
        page.view(), [&] { root->setProperty("source", root->property("bare")); },
        [&] {
            QQuickItem *l = page.item(QStringLiteral("bareList"));
            return l && l->property("count").toInt() == rows;
        },
        [&] { return page.item(QStringLiteral("bareList")); });
}

using Figures = std::map<std::string, double>;

inline bool runChild(const QString &kind, Figures &out, int bareRows = 1000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, QString::number(bareRows)});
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

// The benchmark's main: a child measures one list (`cards` is the app's);
// the parent runs BENCH_RUNS pairs (5 by default) and prints the medians,
// beside the bare list of `bareRows` rows, under `title`.
inline int listBenchMain(int argc, char *argv[], const std::function<int()> &cards, const char *title,
                         int bareRows = 1000)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        QGuiApplication app(argc, argv);
        return qstrcmp(argv[2], "bare") == 0 ? bareChild(argc >= 4 ? std::atoi(argv[3]) : 1000) : cards();
    }
    QCoreApplication app(argc, argv);
    // Frame intervals on a real X display when there is one (the suite runs under Xvfb).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "offscreen");
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 5;
    std::map<std::string, std::vector<double>> bare, listed;
    for (int i = 0; i < runs; ++i) {
        Figures b, c;
        if (!runChild(QStringLiteral("bare"), b, bareRows) || !runChild(QStringLiteral("cards"), c))
            return 1;
        for (const auto &[k, v] : b)
            bare[k].push_back(v);
        for (const auto &[k, v] : c)
            listed[k].push_back(v);
    }
    auto row = [&](const char *label, const char *key, const char *unit) {
        const double b = median(bare[key]), c = median(listed[key]);
        std::printf("  %-30s %9.1f %-3s %9.1f %-3s %6.2f\n", label, b, unit, c, unit, b > 0 ? c / b : 0.0);
    };
    std::printf("%s on %s, median of %d runs: bare ListView of %d rows, the app's list, ratio\n", title,
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")), runs, bareRows);
    row("push to first frame", "first_frame_ms", "ms");
    row("frame interval, median", "frame_median_ms", "ms");
    row("frame interval, worst", "frame_worst_ms", "ms");
    row("frames to the end", "frames", "");
    row("resident at first frame", "rss_first_kb", "kB");
    row("resident at the end", "rss_end_kb", "kB");
    // Figures only the app's list gives (a child's `atFirstFrame`).
    static const std::set<std::string> shared{"first_frame_ms", "frame_median_ms", "frame_worst_ms",
                                              "frames",         "rss_first_kb",    "rss_end_kb"};
    for (const auto &[key, values] : listed)
        if (!shared.count(key))
            std::printf("  %-30s %9.1f\n", key.c_str(), median(values));
    return 0;
}

} // namespace bench
