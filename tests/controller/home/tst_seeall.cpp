#include "Await.h"
#include "StandInFixture.h"

#include "student/catalogue/CatalogueMarks.h"
#include "student/catalogue/ItemTypes.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/home/seeall/SeeAllState.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
// Builds a successful courses reply with ids counting up from first. The total is given apart from
// count, so courses(26, 25, 60) is the second page, ids 26 to 50, of a list of 60.
QJsonObject courses(int first, int count, int total)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", first + i}, {"name", QJsonObject{{"en", "C"}, {"ar", "د"}}}});
    return {{"success", true}, {"data", QJsonObject{{"courses", list}, {"total_courses", total}}}};
}
} // namespace

// The see-all paging against the stand-in: which pages are asked for, when,
// and what a refused page does to the counter.
class TestSeeAll : public QObject
{
    Q_OBJECT
    StandInFixture f;
    CourseController *course = nullptr;

    // Reads the offset of each recorded request from its raw query. The values are page numbers
    // and not row counts: three pages of 25 give 0, 1, 2 and not 0, 25, 50.
    QList<int> offsets(const QString &path)
    {
        QList<int> out;
        for (const auto &r : f.requestsTo(path))
            out << QUrlQuery(r.toObject().value("rawQuery").toString()).queryItemValue("offset").toInt();
        return out;
    }

    // The flags pick the list: course alone for courses, packages alone for packages, both off for
    // teachers.
    void kind(SeeAllState &s, bool isCourse, bool isPackages)
    {
        s.setIsCourse(isCourse);
        s.setIsPackages(isPackages);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        ControllerRegistry::instance().put(new HomeController);
        course = ControllerRegistry::instance().put(new CourseController);
    }
    void cleanup()
    {
        course = nullptr;
        f.cleanup();
    }

    void coursesStopAtTheirTotal()
    {
        SeeAllState s;
        kind(s, true, false);
        PEXA_AWAIT(s.load(0));
        QCOMPARE(s.items()->count(), 25);
        PEXA_AWAIT(s.nextPage());
        PEXA_AWAIT(s.nextPage());
        // Pages of 25, 25 and 10 rows make 60, the total the server reports.
        QCOMPARE(s.items()->count(), 60);
        QCOMPARE(s.page(), 2);
        // With all 60 rows in, this call sends nothing, as the offsets below show.
        PEXA_AWAIT(s.nextPage());
        QCOMPARE(offsets("courses"), (QList<int>{0, 1, 2}));
    }

    // A further page is inserted, a mark changes its one row, a first page with
    // other rows resets the list and its page counter.
    void rowsFollowTheList()
    {
        SeeAllState s;
        kind(s, true, false);
        PEXA_AWAIT(s.load(0));
        RecordListModel *list = s.items();
        // The state hands out the controller's own model, not a copy, so a change to either is
        // seen through both.
        QCOMPARE(list, course->courseList());
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        PEXA_AWAIT(s.nextPage());
        QCOMPARE(list->count(), 50);
        // One signal for the whole block of 25 new rows. Views can then keep their scroll
        // position, which a reset would lose.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(s.page(), 1);
        CatalogueMarks::instance().markCart(catalogue::Course, 3, true);
        QCOMPARE(changed.size(), 1);
        // Course 3 is the third row, hence index 2.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        const auto roles = changed.first().at(2).value<QList<int>>();
        const QHash<int, QByteArray> names = list->roleNames();
        QVERIFY(std::any_of(roles.begin(), roles.end(), [&](int r) { return names.value(r) == "in_cart"; }));
        // The changed roles must leave out the name, so that views refresh only what the mark
        // affects.
        QVERIFY(std::none_of(roles.begin(), roles.end(), [&](int r) { return names.value(r) == "name"; }));
        QCOMPARE(list->get(2).value("in_cart").toInt(), 1);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(s.page(), 1);
        // The first page again: 25 rows where 50 were.
        PEXA_AWAIT(s.load(0));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(list->count(), 25);
        QCOMPARE(s.page(), 0);
        QCOMPARE(list->get(2).value("in_cart").toInt(), 1); // the mark holds over the reload
        // The marks sit in one shared instance, so the test takes its own mark off again.
        CatalogueMarks::instance().markCart(catalogue::Course, 3, false);
    }

    void packagesStopAfterAnEmptyPage()
    {
        SeeAllState s;
        kind(s, false, true);
        PEXA_AWAIT(s.load(0));
        // 25 + 15 = 40 rows. A page shorter than 25 does not end the list: the next one is still
        // asked for, and only its emptiness clears hasMorePackages.
        PEXA_AWAIT(s.nextPage()); // 15 more
        PEXA_AWAIT(s.nextPage()); // empty
        QVERIFY(!course->hasMorePackages());
        PEXA_AWAIT(s.nextPage());
        QCOMPARE(offsets("packages"), (QList<int>{0, 1, 2}));
        QCOMPARE(s.items()->count(), 40);
    }

    void noPageWhileOneLoads()
    {
        SeeAllState s;
        kind(s, true, false);
        PEXA_AWAIT(s.load(0));
        // The delay keeps page 1 on its way long enough for both endReached calls to fall inside
        // the load.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "courses"}, {"status", 200}, {"delay_ms", 400}, {"body", courses(26, 25, 60)}}));
        // The load is already running when nextPage returns; the handle is kept so that its end
        // can be awaited after the extra calls.
        auto first = s.nextPage();
        // The end is seen again while the page is on its way.
        s.endReached();
        s.endReached();
        PEXA_AWAIT(std::move(first));
        QCOMPARE(offsets("courses"), (QList<int>{0, 1}));
        QCOMPARE(s.page(), 1);
    }

    void aRefusedPageIsAskedAgain()
    {
        SeeAllState s;
        kind(s, true, false);
        PEXA_AWAIT(s.load(0));
        QVERIFY(f.script("courses", QJsonObject{{"success", false}, {"message", "busy"}}));
        PEXA_AWAIT(s.nextPage());
        // The counter moves only with a page that arrived. Had it gone to 1 here, the next call
        // would ask for page 2 and leave a gap of 25 rows.
        QCOMPARE(s.page(), 0);
        PEXA_AWAIT(s.nextPage());
        QCOMPARE(s.page(), 1);
        // Page 1 appears twice, once refused and once answered, yet its rows are added once: 25 +
        // 25 = 50.
        QCOMPARE(offsets("courses"), (QList<int>{0, 1, 1}));
        QCOMPARE(s.items()->count(), 50);
    }

    void aPackagePageShowsPlaceholders()
    {
        SeeAllState s;
        kind(s, false, true);
        PEXA_AWAIT(s.load(0));
        // An empty but successful reply is enough here, since the test looks at the loading flag
        // and not at the rows. The delay leaves time to see the flag set.
        QVERIFY(f.server.script(QJsonObject{{"path", "packages"},
                                            {"status", 200},
                                            {"delay_ms", 300},
                                            {"body", QJsonObject{{"success", true}, {"data", QJsonArray()}}}}));
        auto next = s.nextPage();
        // The page swaps its cards for the ten placeholders while this is up.
        QVERIFY(s.listLoading());
        PEXA_AWAIT(std::move(next));
        QVERIFY(!s.listLoading());
    }

    // The inner block ends the state's life. The stop flag is false while the state exists and
    // true once its destructor has run.
    void leavingStopsTheCountdowns()
    {
        {
            SeeAllState s;
            kind(s, false, true);
            PEXA_AWAIT(s.load(0));
            QVERIFY(!course->stopPackageTimers());
        }
        QVERIFY(course->stopPackageTimers());
    }

    void bothFlagsOffListTeachers()
    {
        SeeAllState s;
        QCOMPARE(s.kind(), SeeAllKind::Teachers);
        PEXA_AWAIT(s.load(0));
        QCOMPARE(f.requestsTo("teachers").size(), 1);
        // Teachers come from the HomeController, so the row count is compared with its list.
        QCOMPARE(s.items()->count(), ControllerRegistry::instance().find<HomeController>()->teachers().size());
        // Teachers have no further pages: the request count stays at 1.
        PEXA_AWAIT(s.nextPage());
        QCOMPARE(f.requestsTo("teachers").size(), 1);
    }
};

QTEST_MAIN(TestSeeAll)
#include "tst_seeall.moc"
