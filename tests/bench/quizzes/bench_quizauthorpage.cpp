// The teacher's quiz page with the stand-in's quiz 5012 (60 questions, each
// with an equation): milliseconds from the push to the first frame with every
// row's equation typeset (one typesetting page drawing them one by one into
// pictures), the resident memory then (this process and its web renderers),
// and the web views the rows made. Figures are read, never asserted.
#include "BenchLoop.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "core/utils/MathPictures.h"
#include "teacher/course/CourseTeacherController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>

int main(int argc, char *argv[])
{
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(QStringLiteral("en"));
    ControllerRegistry::instance().put(new MyDrawerController);
    f.signIn(QStringLiteral("teacher-token-201"), 2);
    PageHarness page;
    if (!page.show(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/core/MyApp.qml")), QSize(1280, 768)))
        return 1;
    f.useStandIn();
    models::teacher::Lectures lecture;
    lecture.id = 5001;
    ControllerRegistry::instance().ensure<CourseTeacherController>()->setLecture(lecture);
    QQuickItem *stack = page.item(QStringLiteral("navigationStack"));
    const qint64 before = bench::treeResidentKb();

    QElapsedTimer t;
    t.start();
    Router::instance().toNamed(routes::newQuizzes, {{"fromUpdate", true}, {"id", 5012}});
    QList<QQuickItem *> equations;
    const bool typeset = bench::waitFor(
        [&] {
            auto *top = stack->property("currentItem").value<QQuickItem *>();
            equations = top ? shownItemsNamed(top, QStringLiteral("questionEquation")) : QList<QQuickItem *>{};
            return equations.size() == 60 && std::all_of(equations.cbegin(), equations.cend(), [](QQuickItem *e) {
                       return e->property("typeset").toBool();
                   });
        },
        240000);
    if (!typeset) {
        std::fprintf(stderr, "the 60 equations were never typeset (%d rows, %d drawn)\n", int(equations.size()),
                     MathPictures::instance().typesetCount());
        return 1;
    }
    bench::FrameClock frames(page.view());
    page.view()->update();
    bench::waitFor([&] { return !frames.swaps.empty(); });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    auto *top = stack->property("currentItem").value<QQuickItem *>();
    std::printf("quiz page, 60 questions each with an equation: push to the first frame all typeset %.0f ms; "
                "resident %.1f MB (%.1f MB before the push); %d pictures drawn; web views in the rows %d\n",
                ms, double(bench::treeResidentKb()) / 1024.0, double(before) / 1024.0,
                MathPictures::instance().typesetCount(),
                int(shownItemsNamed(top, QStringLiteral("mathWebView")).size()));
    return 0;
}
