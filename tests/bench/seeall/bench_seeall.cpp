// The see-all list of 1,000 course cards from the stand-in beside a bare
// ListView of 1,000 plain delegates: time from the push to the first frame
// that shows the list, the frame intervals while a script scrolls it from top
// to bottom (median and worst), and the resident memory at that first frame
// and at the end, and what one card is made of (items and objects) and how many
// the first frame made. Each run is a fresh process of this program (`--child
// bare|cards`); the parent prints the medians and the ratios. Run it on a real
// X display (Xvfb) for frame intervals that mean something.
#include "Await.h"
#include "ListBench.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/utils/Language.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>

namespace {
using bench::measure;
using bench::warmUp;

constexpr int kCards = 1000;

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

int cardsChild()
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    // The list opens from the home, whose level tree is in: the subject strip
    // over the list shows the subjects, not its placeholders.
    constans().sectionData.id = 1;
    constans().unvData.id = 101;
    constans().subjectData.id = 102;
    auto *home = ControllerRegistry::instance().put(new HomeController);
    if (const auto tree = pexa::test::awaitTask(home->getSections()); !tree) {
        qWarning().noquote() << "loading the tree" << tree.failure();
        return 1;
    }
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
    const QByteArray host = bench::appHost(
        "Pexa.Student.Home", "HomeCourseWidget { fromHome: true; name: sample.name; media: sample.media }");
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
        [&] { return page.item(QStringLiteral("seeAllGrid")); },
        [&] {
            // What one card (its cell, CourseRow) is made of, at the first frame.
            QQuickItem *card = PageHarness::item(page.item(QStringLiteral("seeAllGrid")), "homeCourseWidget");
            if (!card || !card->parentItem() || !card->parentItem()->parentItem())
                return std::string();
            int made = 0;
            for (QQuickItem *cell : card->parentItem()->parentItem()->childItems())
                made += PageHarness::item(cell, QStringLiteral("homeCourseWidget")) ? 1 : 0;
            const bench::ObjectCount n = bench::countObjects(card->parentItem());
            return " card_items=" + std::to_string(n.items) + " card_objects=" + std::to_string(n.objects)
                   + " cards_made=" + std::to_string(made);
        });
}

} // namespace

int main(int argc, char *argv[]) { return bench::listBenchMain(argc, argv, cardsChild, "1,000 see-all course cards"); }
