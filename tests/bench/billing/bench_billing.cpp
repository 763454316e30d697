// Milliseconds from the three billing replies (5 000 orders, 5 000 due and
// 5 000 coming invoices) to the first frame of each tab, the rows handed to
// the lists a page at a time. Prints the medians; the figures are read, never asserted.
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "student/wallet/billing/BillingController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Polls done() and runs Qt events for up to 5 ms between checks, since replies, QML bindings and
// drawing only move on while this thread's events are handled. It gives up with false after 20
// seconds; a condition that already holds returns true before any event is run.
template <class F>
bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Wraps the rows in the success/data object that run() hands to models::readData.
QByteArray envelope(const QJsonArray &rows)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"data", rows}}).toJson(QJsonDocument::Compact);
}

// The varied fields cycle with the index so neighbouring rows differ: row 7 has is_subscription 1,
// invoices_left 3, colour green and delivery_status 2. Ids run from 10000 to 14999.
QByteArray orders()
{
    QJsonArray rows;
    for (int i = 0; i < 5000; ++i)
        rows.append(QJsonObject{{"id", 10000 + i},
                                {"name", QStringLiteral("Order %1").arg(i)},
                                {"date", "2024-03-05 10:00:00"},
                                {"total", "45.500"},
                                {"is_canceled", false},
                                {"is_subscription", i % 3 == 0 ? 0 : 1},
                                {"invoices_left", i % 4},
                                {"state", "Partly paid"},
                                {"color", i % 2 ? "green" : "dark_red"},
                                {"teacher_full_name", "Omar Saleh"},
                                {"delivery_status", i % 5}});
    return envelope(rows);
}

// Both kinds share the same ids and payment ids; only the upcoming rows carry days_left_message.
// payment_id is sent as text while id is a number.
QByteArray invoices(bool upcoming)
{
    QJsonArray rows;
    for (int i = 0; i < 5000; ++i) {
        QJsonObject row{{"id", 20000 + i},
                        {"payment_id", QString::number(30000 + i)},
                        {"name", QStringLiteral("Package %1").arg(i)},
                        {"total", "12.500"},
                        {"due_date", "2024-03-05 00:00:00"}};
        if (upcoming)
            row.insert("days_left_message", "12 days left");
        rows.append(row);
    }
    return envelope(rows);
}

// One run: read the replies, hand them over, show `tab`, wait for its first frame.
double run(PageHarness &page, BillingController *billing, const QList<QByteArray> &replies, int tab)
{
    // Every failure in here returns -1, which a measured time can never be, so main() tests for a
    // negative value.
    QQuickItem *tabs = page.item(QStringLiteral("billingTabs"));
    if (!tabs)
        return -1;
    // Back to the first tab with empty lists, and the events run, before the clock starts.
    // Otherwise rows left from the previous run could satisfy the count check below at once.
    tabs->setProperty("currentIndex", 0);
    billing->setLists({}, {}, {});
    QCoreApplication::processEvents();
    // Created after the reset, so frames swapped for the emptied page are not counted.
    QSignalSpy frame(page.view(), &QQuickWindow::frameSwapped);
    QElapsedTimer t;
    t.start();
    // Parsing is part of the measured time. The replies are taken by position: orders, then the
    // invoices with days_left_message, then those without.
    auto a = models::readData<QList<models::billing::Billing>>(replies.at(0));
    auto u = models::readData<QList<models::billing::DebtData>>(replies.at(1));
    auto d = models::readData<QList<models::billing::DebtData>>(replies.at(2));
    if (!a.ok() || !u.ok() || !d.ok())
        return -1;
    // The parsed lists are moved out, so each run has to parse the bytes again.
    billing->setLists(std::move(*a.value), std::move(*u.value), std::move(*d.value));
    tabs->setProperty("currentIndex", tab);
    const QString list = tab == 0 ? "allList" : tab == 1 ? "debtsList" : "upcomingList";
    // The list is looked up on each poll, as it may not exist until its tab is shown. It must be
    // visible and hold rows, and a frame must have been swapped since the spy was made.
    if (!waitFor([&] {
            QQuickItem *view = page.item(list);
            return view && view->isVisible() && view->property("count").toInt() > 0 && !frame.isEmpty();
        }))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Unset, non-numeric, zero or negative values of BENCH_RUNS all fall back to 7 runs.
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 7;
    TestEnvironment env;
    env.openStore();
    auto &registry = ControllerRegistry::instance();
    registry.put(new MyDrawerController);
    Router::instance().setHome(QUrl(QStringLiteral("qrc:/none.qml")));
    // Nothing in main() puts a BillingController in the registry, so the lookup below depends on
    // this navigation having come first.
    Router::instance().toNamed(QString(routes::billing));
    auto *billing = registry.find<BillingController>();

    PageHarness page;
    const QByteArray host =
        "import QtQuick\nimport Pexa\nimport Pexa.Student.Wallet\nItem { Billing { anchors.fill: parent } }\n";
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    // The page's own load finds no backend here; wait for it to give up.
    if (!waitFor([&] { return !billing->loading(); }))
        return 1;

    // Built once, outside the timed part, so generating the JSON does not count.
    const QList<QByteArray> replies{orders(), invoices(true), invoices(false)};
    const char *names[] = {"All", "Debts", "Upcoming"};
    for (int tab = 0; tab < 3; ++tab) {
        std::vector<double> times;
        // With the default of 7 this makes 8 passes for each tab and keeps 7 times.
        for (int i = 0; i < runs + 1; ++i) { // the first run warms the caches and is dropped
            const double ms = run(page, billing, replies, tab);
            if (ms < 0) {
                std::fputs("the page never showed the tab\n", stderr);
                return 1;
            }
            if (i > 0)
                times.push_back(ms);
        }
        // The median is read at index size / 2 of the sorted times: the fourth of 7, or the upper
        // of the two middle values when the number of runs is even.
        std::sort(times.begin(), times.end());
        std::printf("Billing, 3 x 5000 rows at 1280 x 768, tab %s, median of %d runs: replies to first frame %.1f ms "
                    "(%d rows handed to the list)\n",
                    names[tab], runs, times[times.size() / 2],
                    tab == 0 ? billing->billingListModel()->count() : billing->debtsListModel()->count());
    }
    return 0;
}
