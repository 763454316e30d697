// Milliseconds from showing a question (its text and four answers) to every
// part typeset on screen, and the resident memory then (this process and its
// web renderers), with a formula in the text and in each answer beside the same
// question without formulas. Prints medians; the figures are read, never asserted.
#include "BenchLoop.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/utils/Language.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every item drawn below `item` (Repeater rows are not its QObject children).
void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    // Depth first, a parent before its children; the starting item itself is not added.
    for (QQuickItem *child : item->childItems()) {
        out << child;
        collect(child, out);
    }
}
// A null item gives an empty list, so callers may pass a lookup that found nothing.
QList<QQuickItem *> itemsBelow(QQuickItem *item)
{
    QList<QQuickItem *> out;
    if (item)
        collect(item, out);
    return out;
}

// The same text, answers and ids in both variants; only the `equation` fields differ, so the gap
// between the two printed lines comes from the formulas. `tex` holds one formula per answer and
// must keep at least as many entries as the loop has turns.
QVariantMap question(bool formulas)
{
    QVariantList answers;
    const char *tex[] = {"\\frac{\\Delta x}{\\Delta t}", "\\sqrt{x^2+1}", "\\alpha t^2 + \\beta",
                         "\\sum_{i=1}^{n} i^2"};
    for (int i = 0; i < 4; ++i)
        answers << QVariantMap{{"id", i + 1},
                               {"answer", QVariantMap{{"en", QStringLiteral("Answer %1").arg(i + 1)}, {"ar", ""}}},
                               {"correct", i == 0 ? 1 : 0},
                               {"equation", formulas ? QString::fromLatin1(tex[i]) : QString()}};
    return {{"id", 1},
            {"question", QVariantMap{{"en", "<p>The average velocity is</p>"}, {"ar", ""}}},
            {"equation", formulas ? QStringLiteral("\\bar{v} = \\frac{x_2 - x_1}{t_2 - t_1}") : QString()},
            {"answers", answers},
            {"current_question", 1},
            {"total_question", 1}};
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt WebEngine requires this call before the application object is created.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    // An unset, non-numeric, zero or negative BENCH_RUNS falls back to 9.
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 9;
    TestEnvironment env;
    LanguageStore::instance().setLang(QStringLiteral("en"));
    PageHarness page;
    // The Loader starts inactive, so nothing of the question is built until `shown` turns true.
    // Toggling that property is how the loop below creates and destroys the content for each run.
    if (!page.showQml(QStringLiteral("QuestionHost.qml"),
                      "import QtQuick\nimport Pexa\nimport Pexa.Student.Quizzes\n"
                      "Item {\n"
                      "    id: host\n"
                      "    property var question: ({})\n"
                      "    property bool shown: false\n"
                      "    Loader { objectName: \"body\"; width: parent.width; active: parent.shown\n"
                      "        sourceComponent: QuestionScreenContent { question: host.question } }\n"
                      "}\n",
                      QSize(1280, 760)))
        return 1;
    QQuickItem *host = page.root();

    for (const bool formulas : {false, true}) {
        std::vector<double> times;
        std::vector<double> memory;
        for (int i = 0; i < runs + 1; ++i) { // the first run warms the engine and is dropped
            host->setProperty("shown", false);
            // The Loader deletes its old content later, and processEvents() alone does not deliver
            // such deletions outside a running event loop. Without this line the last run's items
            // could still be alive during the next measurement.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            // Set while nothing is loaded and before the timer starts, so preparing the data is
            // not timed.
            host->setProperty("question", question(formulas));
            QElapsedTimer t;
            t.start();
            host->setProperty("shown", true);
            const bool typeset = bench::waitFor([&] {
                QQuickItem *body = page.loaded(QStringLiteral("body"));
                if (!body)
                    return false;
                // Collected afresh at each poll, because items may appear after the body itself
                // has loaded.
                const auto views = itemsBelow(body);
                // Five parts carry a formula: the question's text and its four answers. Without
                // formulas none is awaited, and the run is ready once the body is loaded and holds
                // its four answers.
                int expected = formulas ? 5 : 0, done = 0;
                for (QQuickItem *v : views)
                    if (v->property("typeset").toBool() && v->property("tex").isValid())
                        ++done;
                return done >= expected && body->property("answers").toList().size() == 4;
            });
            if (!typeset) {
                // On a timeout, lists each item that has a `typeset` property with its formula,
                // state and web view title, or "-" when it has no web view, to show which part was
                // left behind.
                if (QQuickItem *body = page.loaded(QStringLiteral("body")))
                    for (QQuickItem *v : itemsBelow(body))
                        if (v->property("typeset").isValid()) {
                            QObject *web = v->property("webView").value<QObject *>();
                            std::fprintf(stderr, "%s typeset=%d title=%s\n", qPrintable(v->property("tex").toString()),
                                         v->property("typeset").toBool(),
                                         web ? qPrintable(web->property("title").toString()) : "-");
                        }
                std::fputs("the question was never typeset\n", stderr);
                return 1;
            }
            // Created only after typesetting is done, so frames swapped earlier do not count. The
            // updates that follow ask for a new frame, as a scene at rest may not draw one by
            // itself.
            QSignalSpy frame(page.view(), &QQuickWindow::frameSwapped);
            host->update();
            page.view()->update();
            bench::waitFor([&] { return !frame.isEmpty(); }, 2000);
            if (i > 0) {
                times.push_back(double(t.nsecsElapsed()) / 1e6);
                // Sampled in each run while the question is still shown, and turned from KB into
                // MB: 512,000 KB gives 500.
                memory.push_back(double(bench::treeResidentKb()) / 1024.0);
            }
        }
        std::printf("question with %s: shown and typeset %.1f ms, resident %.0f MB (this process and its "
                    "renderers), median of %d runs\n",
                    formulas ? "a formula in its text and in each of four answers" : "no formula", bench::median(times),
                    bench::median(memory), runs);
    }
    return 0;
}
