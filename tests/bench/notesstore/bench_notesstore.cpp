// The notes store page over 100 courses of 10 notes each (1,000 note rows)
// and 10 packages, loaded into the store's controller first, beside a bare
// ListView of 1,000 plain rows: time from the push to the first frame that
// shows the filled list, the frame intervals while a script scrolls it to its
// end (median and worst), and the resident memory at that first frame and at
// the end (tests/support/ListBench.h). Run it on a real X display (Xvfb) for
// frame intervals that mean something.
#include "Await.h"
#include "ListBench.h"
#include "StandInFixture.h"

#include "core/utils/Language.h"
#include "models/UserModels.h"
#include "student/home/HomeController.h"
#include "student/notesstore/NotesStoreController.h"

#include <QQuickItem>

namespace {
constexpr int kCourses = 100;
constexpr int kNotes = 10;
constexpr int kPackages = 10;

QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

QJsonObject course(int n, const QString &restRoot)
{
    QJsonArray notes;
    for (int k = 1; k <= kNotes; ++k) {
        const int id = 100000 + 100 * n + k;
        notes.append(QJsonObject{{"id", id},
                                 {"name", name(QStringLiteral("Course %1 notes, part %2").arg(n).arg(k),
                                               QStringLiteral("مذكرة الدورة %1، الجزء %2").arg(n).arg(k))},
                                 {"image", restRoot + QStringLiteral("pictures/course/%1.png").arg(id % 60 + 1)},
                                 {"price", k == 2 ? "0.00" : "2.500"},
                                 {"is_purchased", 0},
                                 {"in_cart", 0},
                                 {"course_id", 9000 + n}});
    }
    return {{"id", 9000 + n},
            {"name", name(QStringLiteral("Course %1").arg(n), QStringLiteral("دورة %1").arg(n))},
            {"show_in_store", n % 4 == 0 ? 0 : 1},
            {"is_purchased", 0},
            {"in_cart", 0},
            {"price", "20.000"},
            {"price_after_discount", "15.000"},
            {"discount_percentage", "25"},
            {"notes", notes}};
}

// Page `page` of the catalogue: ten courses, the packages on the first.
QJsonObject pageReply(int page, const QString &restRoot)
{
    QJsonArray courses;
    for (int n = page * 10 + 1; n <= qMin(kCourses, page * 10 + 10); ++n)
        courses.append(course(n, restRoot));
    QJsonObject data{{"courses", courses}, {"total_courses", kCourses}, {"free_shipping_amount", "20.000"}};
    if (page == 0) {
        QJsonArray packages;
        for (int id = 1; id <= kPackages; ++id)
            packages.append(
                QJsonObject{{"id", 800 + id},
                            {"name", name(QStringLiteral("Bundle %1").arg(id), QStringLiteral("حزمة %1").arg(id))},
                            {"image", restRoot + QStringLiteral("pictures/course/%1.png").arg(id)},
                            {"price", "15.000"},
                            {"old_price", "20.000"},
                            {"discount_percentage", "25"},
                            {"is_purchased", 0},
                            {"in_cart", 0},
                            {"images", QJsonArray()}});
        data.insert("packages", packages);
        data.insert("total", "5.000");
        data.insert("notes_count", 2);
    }
    return {{"success", true}, {"data", data}};
}

int cardsChild()
{
    StandInFixture f;
    if (!f.startServer() || !f.init())
        return 1;
    LanguageStore::instance().setLang(PageHarness::lang());
    f.signIn();
    constans().sectionData.id = 1;
    constans().unvData.id = 101;
    constans().subjectData.id = 102;
    auto *home = ControllerRegistry::instance().put(new HomeController);
    const auto tree = pexa::test::awaitTask(home->getSections());
    if (!tree) {
        qWarning().noquote() << "loading the tree" << tree.failure();
        return 1;
    }
    home->setIsLoading(false);
    // The pages come scripted, then an empty one; the stand-in's fetch is not the list's work.
    for (int page = 0; page <= kCourses / 10; ++page)
        if (!f.server.script(
                QJsonObject{{"path", "notes/home"}, {"status", 200}, {"body", pageReply(page, f.server.restRoot())}}))
            return 1;
    auto *store = ControllerRegistry::instance().put(new NotesStoreController);
    RecordListModel *rows = store->coursesModel();
    while (!rows->atEnd()) {
        if (!bench::waitFor([&] { return !rows->loading(); }))
            return 1;
        if (rows->atEnd())
            break;
        if (!rows->error().isEmpty() || !rows->canFetchMore())
            return 1;
        rows->fetchMore();
    }
    if (store->courses().count() != kCourses || store->packages().count() != kPackages)
        return 1;

    PageHarness page;
    const QByteArray host = bench::appHost("Pexa.Student.NotesStore", "NotesCourseWidget { width: 600; course: sample }");
    if (!page.showQml(QStringLiteral("Host.qml"), host, QSize(1280, 768)))
        return 1;
    page.root()->setProperty("sample", rows->get(0));
    bench::warmUp(page);
    return bench::measure(
        page.view(),
        [&] {
            page.item(QStringLiteral("hostedPage"))
                ->setProperty("source",
                              QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/NotesStore/NotesStoreScreen.qml")));
        },
        [&] {
            QQuickItem *l = page.item(QStringLiteral("notesStoreList"));
            return l && l->property("count").toInt() == kCourses;
        },
        [&] { return page.item(QStringLiteral("notesStoreList")); });
}
} // namespace

int main(int argc, char *argv[])
{
    return bench::listBenchMain(argc, argv, cardsChild, "The notes store, 100 courses of 10 notes and 10 packages");
}
