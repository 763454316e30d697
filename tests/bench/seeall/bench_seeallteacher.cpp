// The teacher's see-all course list holding 1,000 courses (and 1,000 classes
// in the other list) beside a bare ListView of 1,000 plain delegates: time
// from the push to the first frame that shows the list, the frame intervals
// while a script scrolls it from top to bottom (median and worst), and the
// resident memory at that first frame and at the end. Each run is a fresh
// process (`--child bare|cards`). Run it on a real X display (Xvfb).
#include "Await.h"
#include "ListBench.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/utils/Language.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>

namespace {
using bench::measure;
using bench::warmUp;

constexpr int kRows = 1000;

// The stand-in's whole list in one reply, scripted as every page's answer, so
// the page's own first-page load holds the thousand rows as well.
bool holdWhole(StandInFixture &f, const QString &path)
{
    auto &net = locator().get<NetworkService>();
    auto reply = pexa::test::awaitTask(net.getwithTokenReply(path + QStringLiteral("?limit=%1&offset=0").arg(kRows)));
    if (!reply)
        return false;
    const std::optional<ApiReply> whole = reply.take();
    return whole && whole->succeeded() && f.script(path, whole->json(), 200, -1);
}

int cardsChild()
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    f.signIn(QStringLiteral("teacher-token-201"), 2);
    ControllerRegistry::instance().put(new MyDrawerController);
    auto &net = locator().get<NetworkService>();
    const auto rows = pexa::test::awaitTask(
        net.postwithtokenReply(QStringLiteral("dev/teacher_rows"), JsonBody{{"courses", kRows}, {"classes", kRows}}));
    if (!rows || !holdWhole(f, QStringLiteral("teacher/courses"))
        || !holdWhole(f, QStringLiteral("teacher/active_classes")))
        return 1;
    HomeTeacherControllerBinding::dependencies();
    auto *home = ControllerRegistry::instance().find<HomeTeacherController>();
    if (!pexa::test::awaitTask(home->getCourses(0)) || !pexa::test::awaitTask(home->getActiveCourses(0)))
        return 1;
    if (home->allCourses().count() != kRows || home->allActiveCourses().count() != kRows)
        return 1;

    PageHarness page;
    const QByteArray host =
        bench::appHost("Pexa.Teacher.Course", "CourseTeacher { course: sample; showSettings: true }");
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    page.root()->setProperty("sample", home->allCoursesModel()->get(0).value(QStringLiteral("record")));
    warmUp(page);
    return measure(
        page.view(),
        [&] {
            Router::instance().toNamed(routes::seeAllTeacher,
                                       QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}});
            page.item(QStringLiteral("hostedPage"))
                ->setProperty("source", QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Teacher/Home/SeeAllTeacher.qml")));
        },
        [&] {
            QQuickItem *l = page.item(QStringLiteral("seeAllTeacherList"));
            return l && l->isVisible() && l->property("count").toInt() == kRows && !home->isLoading();
        },
        [&] { return page.item(QStringLiteral("seeAllTeacherList")); });
}
} // namespace

int main(int argc, char *argv[])
{
    return bench::listBenchMain(argc, argv, cardsChild, "1,000 teacher see-all course cards");
}
