// Milliseconds from a cart reply of 200 rows (120 courses with three
// attendance options and two add-ons, 40 sub-courses, 40 printed notes) to the
// cart page laid out and drawn, and for the rebuild after one option changed.
// Prints the medians; the figures are read, never asserted.
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "account/MyDrawerController.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "student/cart/CartController.h"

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
// Checks the condition, then lets Qt handle events for up to 5 ms, and repeats; without those
// events neither the controller nor the page could make progress. After 20 seconds it returns
// false, which callers treat as a failed run.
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

// Builds the two-language name object. The Arabic side keeps its prefix even when the text is
// empty, so name("") is not blank in both languages.
QJsonObject name(const QString &en) { return {{"ar", "اسم " + en}, {"en", en}}; }

// One selectable option, used for attendances and add-ons alike; inCart is 1 for the chosen one
// and 0 for the others.
QJsonObject service(qint64 id, const QString &price, int inCart)
{
    return {{"id", id},       {"name", name("Option")}, {"description", name("")},
            {"price", price}, {"in_cart", inCart},      {"can_change", 1}};
}

// `golden`: which course has its golden option chosen (the one change).
QByteArray reply(int golden)
{
    // With golden -1 no index matches, so each course has option 0 (5.000) in the cart. With
    // golden 7 only course 1007 differs: its option 0 gets in_cart 0 and its option -1 (9.125)
    // gets 1. Exactly one of these two is chosen per course, and the third option never is.
    QJsonArray courses, subCourses, notes;
    // The first two attendance ids, 0 and -1, repeat in every course, so they identify an option
    // only together with its course. The third attendance and the add-ons have ids that grow with
    // the index.
    for (int i = 0; i < 120; ++i)
        courses.append(QJsonObject{
            {"id", 1000 + i},
            {"name", name(QStringLiteral("Course %1").arg(i))},
            {"price", "45.000"},
            {"price_after_discount", "40.500"},
            {"discount_percentage", "10"},
            {"media", QJsonArray()},
            {"pre_classes_order_ids", QJsonArray{501, 502}},
            {"pre_classes_discount", "4.500"},
            {"total_course_price", "45.000"},
            {"is_purchased", 0},
            {"attendances", QJsonArray{service(0, "5.000", i == golden ? 0 : 1),
                                       service(-1, "9.125", i == golden ? 1 : 0), service(70 + i, "3.000", 0)}},
            {"add_ons", QJsonArray{service(5000 + i, "2.000", 1), service(6000 + i, "1.500", 0)}}});
    // One loop fills both lists, 40 rows each. Attendance is in the cart for the odd sub-courses
    // only, which gives 20 of each state.
    for (int i = 0; i < 40; ++i) {
        subCourses.append(QJsonObject{{"id", 2000 + i},
                                      {"name", name(QStringLiteral("Part %1").arg(i))},
                                      {"course_name", name("Course")},
                                      {"price", "8.000"},
                                      {"has_attendance", 1},
                                      {"attendance_price", 2.5},
                                      {"in_cart_attendance", i % 2},
                                      {"total_sub_course_price", "8.000"}});
        notes.append(QJsonObject{{"id", 3000 + i},
                                 {"name", name(QStringLiteral("Notes %1").arg(i))},
                                 {"price", "6.750"},
                                 {"total_note_price", "6.750"},
                                 {"is_purchased", 0}});
    }
    // The totals are fixed text and are not summed from the rows, so they stay the same whichever
    // course is golden. A change to the row counts or prices does not reach them:
    // notes_store_total, for example, equals 40 x 6.750 = 270.000 only for the present notes.
    const QJsonObject data{{"courses", courses},
                           {"sub_courses", subCourses},
                           {"notes", notes},
                           {"debts", QJsonArray()},
                           {"services", QJsonArray()},
                           {"lectures", QJsonArray()},
                           {"pickup_locations", QJsonArray()},
                           {"sub_total", "5123.000"},
                           {"discount", "0.000"},
                           {"total", "5123.000"},
                           {"total_with_debts", "5123.000"},
                           {"notes_store_total", "270.000"},
                           {"shipping_fee", "0.000"},
                           {"free_shipping_amount", "40.000"}};
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// One run: read the reply, hand it to the controller, wait for the page's next frame.
double run(PageHarness &page, CartController *cart, const QByteArray &bytes, int courses)
{
    // A new spy for each run, so only frames swapped from here on can end the wait.
    QSignalSpy frame(page.view(), &QQuickWindow::frameSwapped);
    QElapsedTimer t;
    t.start();
    // Reading the JSON into the model is inside the measured time; a reply that cannot be read
    // makes the run fail with -1.
    auto read = models::readData<models::cart::CartModel>(bytes);
    if (!read.ok())
        return -1;
    cart->setCart(std::move(*read.value));
    // Both conditions are needed: a swapped frame could still be one without the courses, and a
    // visible section has not necessarily been drawn yet.
    if (!waitFor([&] {
            QQuickItem *section = page.item(QStringLiteral("coursesSection"));
            return section && section->isVisible() && !frame.isEmpty();
        }))
        return -1;
    (void)courses;
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // BENCH_RUNS counts only when it is a positive number; anything else gives 9 runs.
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 9;
    TestEnvironment env;
    env.openStore();
    auto &registry = ControllerRegistry::instance();
    registry.put(new MyDrawerController);
    // Registered before the page is shown, and the same pointer is used for the whole run: the
    // wait below watches its loading flag and run() feeds it the replies.
    auto *cart = registry.put(new CartController);
    Router::instance().setHome(QUrl(QStringLiteral("qrc:/none.qml")));

    PageHarness page;
    const QByteArray host =
        "import QtQuick\nimport Pexa\nimport Pexa.Student.Cart\nItem { Cart { anchors.fill: parent } }\n";
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    // The page's own first load finds no backend here; wait for it to give up.
    if (!waitFor([&] { return !cart->cartLoading(); }))
        return 1;

    // Both replies are built once before the loop, which keeps generating them out of the times.
    // They differ only in the options of course 7.
    const QByteArray first = reply(-1);
    const QByteArray changed = reply(7);
    std::vector<double> full, reload;
    for (int i = 0; i < runs + 1; ++i) { // the first run warms the caches and is dropped
        // Emptying the cart and running the events makes each pass start alike, so the first time
        // covers filling an empty page rather than replacing the previous pass's rows.
        cart->setCart({});
        QCoreApplication::processEvents();
        // The order matters: the second call measures the change on top of the cart the first call
        // has just set, so swapping them would measure something else.
        const double a = run(page, cart, first, 120);
        const double b = run(page, cart, changed, 120);
        // Either run failing ends the benchmark, so no median is ever taken over a partial set.
        if (a < 0 || b < 0) {
            std::fputs("the page never showed the cart\n", stderr);
            return 1;
        }
        if (i > 0) {
            full.push_back(a);
            reload.push_back(b);
        }
    }
    // Sorted so that the middle element is the median: index 4, the fifth value, for 9 runs. Both
    // vectors have the same length, at least one, because runs is positive and they are filled
    // together.
    std::sort(full.begin(), full.end());
    std::sort(reload.begin(), reload.end());
    std::printf("Cart page, 200 rows at 1280 x 768, median of %d runs: reply to laid-out page %.1f ms, "
                "reload after one change %.1f ms\n",
                runs, full[full.size() / 2], reload[reload.size() / 2]);
    return 0;
}
