// The teacher's sub-course page of the term with 200 lectures, its records
// loaded first, beside a bare ListView of 200 plain rows: time from the push
// to the first frame that shows the filled list, the frame intervals while a
// script scrolls it to the end (median and worst), and the resident memory.
// The page opens as a teacher opens it: from the course page of the term,
// loaded and drawn (BENCH_WARM=card: from a window that showed one lecture card).
// Each run is a fresh process of this program (`--child bare|cards`); the
// parent prints the medians and the ratios. Run it on a real X display (Xvfb).
#include "Await.h"
#include "ListBench.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "teacher/course/CourseTeacherController.h"

#include <QQuickItem>

namespace {
constexpr int kLectures = 200;
constexpr int kTerm = 30031;
constexpr int kCourse = 3003; // the term's course

// The list's own ListView inside the drag-and-drop list.
QQuickItem *listView(QQuickItem *lists)
{
    if (!lists)
        return nullptr;
    for (QQuickItem *child : lists->childItems())
        if (child->inherits("QQuickListView"))
            return child;
    return nullptr;
}

int cardsChild()
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    f.signIn(QStringLiteral("teacher-token-201"), 2);
    auto *tree = ControllerRegistry::instance().ensure<CourseTeacherController>();
    const bool fromCard = qEnvironmentVariable("BENCH_WARM") == QLatin1String("card");

    PageHarness page;
    if (!fromCard)
        Router::instance().toNamed(routes::detailsCourse, QVariantMap{{"id", kCourse}});
    const QByteArray host =
        bench::appHost("Pexa.Teacher.Course", fromCard ? "LectureTeacher { width: 800; record: sample }"
                                                       : "DetailsCourse { width: 1280; height: 768 }");
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    // The course page loads its header and terms after its first frame.
    if (!fromCard && !bench::waitFor([&] {
            QQuickItem *terms = page.item(QStringLiteral("termsList"));
            return terms && terms->isVisible() && !tree->isLoading();
        }))
        return 1;
    const auto header = pexa::test::awaitTask(tree->currentSubCourseDetails(kTerm));
    const auto lectures = pexa::test::awaitTask(tree->SubCourseDetails(kTerm));
    if (!header || !lectures || tree->lecturesIds().size() != kLectures)
        return 1;
    page.root()->setProperty("sample", tree->contentsLectures()->groups().first().items.first().record);
    bench::warmUp(page);
    const auto lists = [&] { return page.item(QStringLiteral("lecturesList")); };
    return bench::measure(
        page.view(),
        [&] {
            Router::instance().toNamed(routes::detailsSubCourse, QVariantMap{{"id", kTerm}});
            page.item(QStringLiteral("hostedPage"))
                ->setProperty("source",
                              QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Teacher/Course/tree/DetailsSubCourse.qml")));
        },
        [&] {
            QQuickItem *l = listView(lists());
            return l && lists()->isVisible() && !tree->isLoading() && l->property("count").toInt() == kLectures;
        },
        [&] { return listView(lists()); });
}
} // namespace

int main(int argc, char *argv[])
{
    return bench::listBenchMain(argc, argv, cardsChild, "The sub-course page, 200 lecture cards", kLectures);
}
