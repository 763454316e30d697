// Milliseconds from a course record of 30 sub-courses with 20 lectures each,
// all open, to the contents list laid out and drawn (610 rows), and for the
// rebuild after one lecture went into the cart. Prints the medians; the
// figures are read, never asserted.
#include "PageHarness.h"
#include "TestEnvironment.h"

#include "core/state/ControllerRegistry.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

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
// Both counts feed the record, the name of the last row to wait for and the printed line, so they
// can be changed here alone while there are more than one of each; the cart step needs lecture 1
// of sub-course 1.
constexpr int kSubCourses = 30;
constexpr int kLectures = 20;

// Runs the event loop by hand, at most about 5 ms a pass, so that layout and drawing in this
// thread can go on while it waits. The condition is tested before the clock, so one that already
// holds returns at once without handling an event.
template <class F>
bool waitFor(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Ids follow position: lecture l of sub-course s gets 100000 + s * 100 + l, so s = 1, l = 1 gives
// 100101. The step of 100 keeps them unique up to 100 lectures a sub-course. Every lecture starts
// outside the cart, which the rebuild's wait relies on.
models::course_details::CourseDetails record()
{
    QJsonArray subs;
    for (int s = 0; s < kSubCourses; ++s) {
        QJsonArray classes;
        for (int l = 0; l < kLectures; ++l)
            classes.append(QJsonObject{
                {"id", 100000 + s * 100 + l},
                {"name", name(QStringLiteral("Lesson %1").arg(l + 1), QStringLiteral("الدرس %1").arg(l + 1))},
                {"price", l % 3 == 0 ? "0.00" : "1.5"},
                {"duration", "00:42:10"},
                {"notes_count", l % 4},
                {"in_cart", 0},
                {"for_sale", 1},
                {"is_purchased", l % 5 == 0 ? 1 : 0},
                {"is_featured", l == 1 ? 1 : 0}});
        subs.append(
            QJsonObject{{"id", 5000 + s},
                        {"name", name(QStringLiteral("Chapter %1").arg(s + 1), QStringLiteral("الفصل %1").arg(s + 1))},
                        {"price", "10"},
                        {"price_after_discount", "8"},
                        {"discount_percentage", "20"},
                        {"for_sale", 1},
                        {"is_purchased", 0},
                        {"in_cart", 0},
                        {"lectures_count", kLectures},
                        {"classes", classes}});
    }
    const QJsonObject c{{"id", 900},
                        {"name", name("Bench", "اختبار")},
                        {"show_copyright_js", ""},
                        {"add_ons", QJsonArray()},
                        {"media", QJsonArray()},
                        {"notes", QJsonArray()},
                        {"services", QJsonArray()},
                        {"sub_courses", subs}};
    // Going through bytes uses the model's own reader. A failed read is not reported here: it
    // gives a default-constructed record.
    auto r = models::readBytes<models::course_details::CourseDetails>(QJsonDocument(c).toJson());
    return r.ok() ? *r.value : models::course_details::CourseDetails{};
}

// A Repeater creates all its delegates at once, also those below the visible part, so the last
// block exists without scrolling. The controller is looked up by name, so it has to be registered
// before the page is shown.
const QByteArray kHost = R"(import QtQuick
import Pexa
import Pexa.Student.Course
Flickable {
    id: page
    readonly property CourseController course: Registry.find("CourseController") as CourseController
    contentHeight: list.implicitHeight
    Column {
        id: list
        width: page.width * 0.6
        Repeater {
            model: page.course ? page.course.subCourseRows : null
            delegate: SubCourseBlock { width: list.width; open: true }
        }
    }
}
)";

// The spy is set up before the change, so earlier frames don't count. The last row is looked up
// before done is called, so done may rely on the list being there; an empty done counts as met.
// Gives -1 on a timeout.
double run(PageHarness &page, const std::function<void()> &change, const QString &last,
           const std::function<bool()> &done = {})
{
    QSignalSpy frame(page.view(), &QQuickWindow::frameSwapped);
    QElapsedTimer t;
    t.start();
    change();
    if (!waitFor([&] { return page.item(last) && (!done || done()) && !frame.isEmpty(); }))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 7;
    TestEnvironment env;
    env.openStore();
    auto &registry = ControllerRegistry::instance();
    registry.put(new HomeController);
    auto *course = registry.put(new CourseController);

    PageHarness page;
    if (!page.showQml(QStringLiteral("Host.qml"), kHost, QSize(1280, 768)))
        return 1;
    const auto full = record();
    // Object names count from zero: 30 by 20 gives lecture29_19.
    const QString last = QStringLiteral("lecture%1_%2").arg(kSubCourses - 1).arg(kLectures - 1);
    std::vector<double> build, rebuild;
    for (int i = 0; i < runs + 1; ++i) { // the first run warms the caches and is dropped
        // Without emptying the list and waiting for the last row to go, the next timing could find
        // the old row and end too early.
        course->setCourseDetails({});
        waitFor([&] { return !page.item(last); });
        const double a = run(
            page, [&] { course->setCourseDetails(full); }, last);
        // 100101 is lecture1_1. The last row may still stand from the build, so the wait also
        // needs that lecture's inCart to turn true.
        const double b = run(
            page, [&] { course->updateLecture(100000 + 101, 1, false, 1); }, last,
            [&] { return page.item(QStringLiteral("lecture1_1"))->property("inCart").toBool(); });
        if (a < 0 || b < 0) {
            std::fputs("the list never showed\n", stderr);
            return 1;
        }
        if (i > 0) {
            build.push_back(a);
            rebuild.push_back(b);
        }
    }
    // With 7 runs index 3 is the middle one; an even count takes the upper of the two.
    std::sort(build.begin(), build.end());
    std::sort(rebuild.begin(), rebuild.end());
    std::printf("Course contents, %d sub-courses x %d lectures all open at 1280 x 768, median of %d runs: "
                "record to laid-out list %.1f ms, rebuild after one lecture into the cart %.1f ms\n",
                kSubCourses, kLectures, runs, build[build.size() / 2], rebuild[rebuild.size() / 2]);
    return 0;
}
