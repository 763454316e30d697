// Milliseconds from the push of the full PDF page (100-page file) to its first
// page drawn on screen: the page built, the file opened, page 1 rendered and a
// frame shown with it. Prints the median; the figure is read, never asserted.
#include "MediaSamples.h"
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Waits for `done` on the event loop; false after 10 s.
template <class F>
bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 15;
    TestEnvironment env;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hundred.pdf"));
    if (!samples::writePdf(pdf, 100))
        return 1;
    PageHarness page;
    if (!page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_MEDIA_HOST)), QSize(1280, 760)))
        return 1;
    QQuickItem *host = page.root();
    host->setProperty("pageSource",
                      RouteTable::page(QStringLiteral("Pexa.Student.Media"), QStringLiteral("PDFScreen.qml")));

    std::vector<double> times;
    for (int i = 0; i < runs + 1; ++i) { // the first run warms the engine's caches and is dropped
        QMetaObject::invokeMethod(host, "unload");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last run's page is gone
        QCoreApplication::processEvents();
        Router::instance().reset();
        QElapsedTimer t;
        t.start();
        Router::instance().toNamed(QString(routes::pdfScreen), {{"note", QVariantMap{{"id", 7}}}, {"path", pdf}});
        QMetaObject::invokeMethod(host, "load");
        QQuickItem *first = nullptr;
        const bool drawn = waitFor([&] {
            first = page.item(QStringLiteral("pdfPage0"));
            return first && first->property("status").toInt() == 1; // Image.Ready
        });
        if (!drawn) {
            std::fputs("the first page was never drawn\n", stderr);
            return 1;
        }
        QSignalSpy frame(page.view(), &QQuickWindow::frameSwapped);
        first->update();
        if (!waitFor([&] { return !frame.isEmpty(); }))
            return 1;
        if (i > 0)
            times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("PDFScreen push to first page drawn (100 pages, 1280 x 760), median of %d runs: %.1f ms\n", runs,
                times[times.size() / 2]);
    return 0;
}
