#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/SeeAllTeacherPage.h"

#include <QtTest>

// The teacher home's controller against the stand-in's demo teacher (201): the
// home of 2023 with three notifications, five story groups and the first five
// classes (three) and courses; other years' figures; 30 courses on two pages.
class TestTeacherHome : public QObject
{
    Q_OBJECT
    StandInFixture f;

    HomeTeacherController *home() { return ControllerRegistry::instance().ensure<HomeTeacherController>(); }
    static QList<qint64> chartOf(const HomeTeacherController *h) { return h->homeData().chart; }
    static QList<qint64> year2023() { return {3, 3, 9, 1, 5, 0, 12, 7, 20, 35, 28, 41}; }
    static QList<qint64> year2025() { return {7, 7, 7, 7, 0, 4, 0, 9, 11, 0, 0, 0}; }
    // A home payload of our own, with `drop` keys taken out.
    static QJsonObject payload(const QStringList &drop)
    {
        QJsonObject data{{"notification_count", 9},
                         {"stories", QJsonArray{QJsonObject{{"id", 5}, {"name", "S"}}}},
                         {"chart", QJsonArray{1, 2, 3}},
                         {"courses", QJsonArray{}},
                         {"active_classes", QJsonArray{}}};
        for (const QString &key : drop)
            data.remove(key);
        return QJsonObject{{"success", true}, {"data", data}};
    }
    void storeSeen(const QString &text) { f.storage().saveToDisk("stories", text); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
    }
    void cleanup() { f.cleanup(); }

    // Made by the binding at the first lookup, in its first state; one that is there stays.
    void bindingAndFirstState()
    {
        HomeTeacherControllerBinding::dependencies();
        auto *made = ControllerRegistry::instance().findOrNull<HomeTeacherController>();
        QVERIFY(made);
        QVERIFY(made->isLoading() && made->isLoadingChart() && made->isLoadingStories());
        QVERIFY(!made->isLoadingMore());
        QCOMPARE(made->year(), 2023);
        QCOMPARE(made->pageIndex(), 0);
        QVERIFY(!made->hasStories() && !made->hasLatestCourses() && !made->hasLatestActiveClasses());
        QVERIFY(made->chart().isEmpty());
        QCOMPARE(made->totalCourses(), 0);
        HomeTeacherControllerBinding::dependencies();
        QCOMPARE(ControllerRegistry::instance().findOrNull<HomeTeacherController>(), made);
    }

    void homeLoads()
    {
        auto *h = home();
        QSignalSpy changed(h, &HomeTeacherController::homeDataChanged);
        PEXA_AWAIT(h->getHome());
        QCOMPARE(f.queriesOf("teacher/home"), QStringList{"year=2023"});
        QVERIFY(!h->isLoading() && !h->isLoadingChart() && !h->isLoadingStories());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(constans().notificationCount(), 3);
        QCOMPARE(h->storyGroupCount(), 5);
        QCOMPARE(chartOf(h), year2023());
        QCOMPARE(h->latestCoursesModel()->count(), 5);
        QCOMPARE(h->latestCoursesModel()->get(0).value("id").toInt(), 3001);
        QCOMPARE(h->latestActiveClassesModel()->count(), 3);
        // Texts the class record reads as plain text come in the request's language.
        QVERIFY(!h->latestActiveClassesModel()->get(0).value("name").toString().isEmpty());
    }

    // The home always opens on 2023, whatever year the chart showed.
    void homeAfterAnotherYear()
    {
        auto *h = home();
        PEXA_AWAIT(h->getChart(2025));
        QCOMPARE(h->year(), 2025);
        QCOMPARE(chartOf(h), year2025());
        PEXA_AWAIT(h->getHome());
        QCOMPARE(f.queriesOf("teacher/home"), (QStringList{"year=2025", "year=2023"}));
        QCOMPARE(h->year(), 2023);
        QCOMPARE(chartOf(h), year2023());
        PEXA_AWAIT(h->getChart(2031));
        QCOMPARE(chartOf(h), QList<qint64>(12, 0));
    }

    // A chart load takes the whole record: stories and lists too; the count and the watched groups stay.
    void chartLoadReplacesTheRecord()
    {
        auto *h = home();
        storeSeen("[12]");
        PEXA_AWAIT(h->getHome());
        QVERIFY(h->hasStories() && h->hasLatestActiveClasses());
        QVERIFY(f.script("teacher/home", payload({"stories", "active_classes", "notification_count"})));
        storeSeen("[40]");
        PEXA_AWAIT(h->getChart(2024));
        QCOMPARE(h->year(), 2024);
        QVERIFY(!h->hasStories());
        QCOMPARE(h->storyGroupCount(), 0);
        QVERIFY(!h->hasLatestActiveClasses());
        QCOMPARE(h->latestActiveClassesModel()->count(), 0);
        QVERIFY(h->hasLatestCourses());
        QCOMPARE(h->latestCoursesModel()->count(), 0);
        QCOMPARE(chartOf(h), (QList<qint64>{1, 2, 3}));
        QCOMPARE(constans().notificationCount(), 3);
        QCOMPARE(h->seenStories(), (QList<std::optional<int>>{12}));
    }

    // The app-wide count: the home's when it has one; a chart load never touches it.
    void notificationCount_data()
    {
        QTest::addColumn<bool>("chart");
        QTest::addColumn<QStringList>("drop"); // keys the scripted payload lacks; none: the stand-in's own
        QTest::addColumn<int>("count");
        QTest::newRow("home") << false << QStringList() << 3;
        QTest::newRow("home without a count") << false << QStringList{"notification_count"} << 7;
        QTest::newRow("home with a count of its own") << false << QStringList{"courses"} << 9;
        QTest::newRow("chart") << true << QStringList{"courses"} << 7;
    }
    void notificationCount()
    {
        QFETCH(bool, chart);
        QFETCH(QStringList, drop);
        constans().setNotificationCount(7);
        if (!drop.isEmpty())
            QVERIFY(f.script("teacher/home", payload(drop)));
        auto *h = home();
        if (chart)
            PEXA_AWAIT(h->getChart(2024));
        else
            PEXA_AWAIT(h->getHome());
        QTEST(constans().notificationCount(), "count");
    }

    // The stories placeholder shows again only while no groups are held.
    void storiesFlag_data()
    {
        QTest::addColumn<bool>("withStories");
        QTest::newRow("after groups") << true;
        QTest::newRow("after a payload without stories") << false;
    }
    void storiesFlag()
    {
        QFETCH(bool, withStories);
        auto *h = home();
        QVERIFY(f.script("teacher/home", payload(withStories ? QStringList() : QStringList{"stories"})));
        PEXA_AWAIT(h->getHome());
        QVERIFY(!h->isLoadingStories());
        auto again = h->getHome();
        QCOMPARE(h->isLoadingStories(), !withStories);
        QVERIFY(h->isLoading() && h->isLoadingChart());
        PEXA_AWAIT(std::move(again));
        QVERIFY(!h->isLoadingStories());
    }

    // Nothing yielded keeps every value (the watched groups are read again); a
    // dropped connection reaches the caller. Both clear the operation's flags and
    // leave the year of the figures still held.
    void homeFailures_data()
    {
        QTest::addColumn<bool>("chart");
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("seenRead");
        const QJsonObject handled{{"status", 405}, {"body", QJsonObject{{"success", false}, {"message", "No"}}}};
        const QJsonObject refused{
            {"body", QJsonObject{{"success", false}, {"message", "No"}, {"data", QJsonObject{}}}}};
        const QJsonObject dropped{{"drop", true}};
        QTest::newRow("home: a handled status") << false << handled << false << true;
        QTest::newRow("home: refused") << false << refused << false << true;
        QTest::newRow("home: dropped") << false << dropped << true << false;
        QTest::newRow("chart: a handled status") << true << handled << false << false;
        QTest::newRow("chart: dropped") << true << dropped << true << false;
    }
    void homeFailures()
    {
        QFETCH(bool, chart);
        QFETCH(QJsonObject, script);
        QFETCH(bool, fails);
        QFETCH(bool, seenRead);
        auto *h = home();
        PEXA_AWAIT(h->getChart(2025));
        storeSeen("[90]");
        QVERIFY(f.failAlways("teacher/home", script));
        const bool ended = bool(chart ? pexa::test::awaitTask(h->getChart(2024)) : pexa::test::awaitTask(h->getHome()));
        QCOMPARE(ended, !fails);
        QVERIFY(!h->isLoadingChart());
        // A chart load leaves the home's own flags (up until a first home load) alone.
        QCOMPARE(h->isLoading(), chart);
        QCOMPARE(h->isLoadingStories(), chart);
        QCOMPARE(h->year(), 2025);
        QCOMPARE(chartOf(h), year2025());
        QCOMPARE(h->storyGroupCount(), 5);
        QCOMPARE(h->latestActiveClassesModel()->count(), 3);
        QCOMPARE(h->seenStories().size(), seenRead ? 1 : 0);
    }

    // Watched groups: a held id writes nothing; an empty stored list keeps those in memory.
    void seenStories()
    {
        auto *h = home();
        storeSeen("[12,40]");
        PEXA_AWAIT(h->getSeenStoriesLocalStorage());
        QCOMPARE(h->seenStories(), (QList<std::optional<int>>{12, 40}));
        QCOMPARE(h->seenStoriesList(), (QVariantList{12, 40}));
        storeSeen("[77]");
        PEXA_AWAIT(h->changeStorySeenStatus(40));
        QCOMPARE(f.storage().getString("stories"), "[77]");
        storeSeen("");
        QSignalSpy seen(h, &HomeTeacherController::seenStoriesChanged);
        PEXA_AWAIT(h->getSeenStoriesLocalStorage());
        QCOMPARE(h->seenStories(), (QList<std::optional<int>>{12, 40}));
        QCOMPARE(seen.count(), 0);
        PEXA_AWAIT(h->changeStorySeenStatus(90));
        QCOMPARE(f.storage().getString("stories"), "[12,40,90]");
        QCOMPARE(h->seenStories(), (QList<std::optional<int>>{12, 40, 90}));
        QCOMPARE(seen.count(), 1);
    }

    // A bubble's tap: its group in the story pages; the pages' moves follow.
    void storyTaps()
    {
        auto *h = home();
        h->onTapStory(3);
        QCOMPARE(h->pageIndex(), 3);
        QCOMPARE(Router::instance().current(), QString(routes::storyPageViewTeacher));
        h->onPageChanged(4);
        QCOMPARE(h->pageIndex(), 4);
    }

    // The course list: page 1 follows page 0 in reply order, page 0 again takes its place.
    void coursePages()
    {
        auto *h = home();
        PEXA_AWAIT(h->getCourses(0));
        QCOMPARE(h->allCourses().count(), 25);
        QCOMPARE(h->totalCourses(), 30);
        QVERIFY(!h->isLoading());
        auto next = h->getCourses(1);
        QVERIFY(h->isLoadingMore());
        PEXA_AWAIT(std::move(next));
        QCOMPARE(h->allCourses().count(), 30);
        QCOMPARE(h->totalCourses(), 30);
        QCOMPARE(h->allCourses().at(25).id, 3026);
        QCOMPARE(h->allCourses().at(29).id, 3030);
        QVERIFY(!h->isLoadingMore());
        QVERIFY(!h->coursesPaging().hasMore(30));
        PEXA_AWAIT(h->getCourses(0));
        QCOMPARE(h->allCourses().count(), 25);
        QCOMPARE(f.queriesOf("teacher/courses"),
                 (QStringList{"limit=25&offset=0", "limit=25&offset=1", "limit=25&offset=0"}));

        PEXA_AWAIT(h->getActiveCourses(0));
        QCOMPARE(h->allActiveCourses().count(), 3);
        QCOMPARE(h->totalActiveCourses(), 3);
        QVERIFY(!h->allActiveCourses().at(1).date);
    }

    // What a list reply lacks, and a dropped connection, on the first and a further page.
    void pageFailures_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("total");
        const auto body = [](const QJsonObject &data) {
            return QJsonObject{{"body", QJsonObject{{"success", true}, {"data", data}}}};
        };
        QTest::newRow("page 0 without the list: nothing changes")
            << 0 << body({{"total_courses", 3}}) << true << 25 << 30;
        QTest::newRow("page 0 without the total: the list, the old total")
            << 0 << body({{"courses", QJsonArray{}}}) << true << 0 << 30;
        QTest::newRow("page 1 without the list") << 1 << body({{"total_courses", 3}}) << true << 25 << 30;
        QTest::newRow("page 0 dropped") << 0 << QJsonObject{{"drop", true}} << true << 25 << 30;
        QTest::newRow("page 1 dropped") << 1 << QJsonObject{{"drop", true}} << true << 25 << 30;
        QTest::newRow("a handled status keeps everything")
            << 0 << QJsonObject{{"status", 405}, {"body", QJsonObject{{"success", false}, {"message", "No"}}}} << false
            << 25 << 30;
    }
    void pageFailures()
    {
        QFETCH(int, page);
        QFETCH(QJsonObject, script);
        QFETCH(bool, fails);
        auto *h = home();
        PEXA_AWAIT(h->getCourses(0));
        QVERIFY(f.failAlways("teacher/courses", script));
        QSignalSpy lists(h, &HomeTeacherController::listsChanged);
        QCOMPARE(!pexa::test::awaitTask(h->getCourses(page)), fails);
        QTEST(h->allCourses().count(), "held");
        QTEST(h->totalCourses(), "total");
        QVERIFY(!h->isLoading() && !h->isLoadingMore());
        QCOMPARE(lists.count(), 1);
    }

    // Local edits change rows in place. A deletion lowers the total, and the next
    // further page is page 0 again: every later page of the server now starts a row later.
    void deletions_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("further"); // the queries of the next further page, if one is asked
        QTest::newRow("all held: 30 of 30") << 2 << 29 << 29 << QStringList();
        QTest::newRow("the first page: 25 of 30") << 1 << 24 << 29 << QStringList{"limit=25&offset=0"};
    }
    void deletions()
    {
        QFETCH(int, pages);
        QFETCH(QStringList, further);
        auto *h = home();
        PEXA_AWAIT(h->getHome());
        for (int page = 0; page < pages; ++page)
            PEXA_AWAIT(h->getCourses(page));
        QSignalSpy reset(h->allCoursesModel(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(h->allCoursesModel(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(h->allCoursesModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy lists(h, &HomeTeacherController::listsChanged);

        h->updateVisibleCourse(3002);
        QCOMPARE(h->allCourses().at(1).active, true);
        QCOMPARE(changed.count(), 1);
        h->updateVisibleCourse(999);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lists.count(), 2);

        h->deleteCousre(3003);
        QTEST(h->allCourses().count(), "held");
        QTEST(h->totalCourses(), "total");
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(lists.count(), 3);
        h->deleteCousre(999);
        QTEST(h->totalCourses(), "total");
        // The home's latest courses are not touched.
        QCOMPARE(h->latestCoursesModel()->count(), 5);
        QCOMPARE(h->latestCoursesModel()->get(2).value("id").toInt(), 3003);

        const qsizetype before = f.queriesOf("teacher/courses").size();
        SeeAllTeacherState list;
        list.setArguments({{"title", "My Courses"}, {"isCourseActive", false}});
        list.endReached();
        QTRY_VERIFY(!h->isLoading() && !h->isLoadingMore());
        QCOMPARE(f.queriesOf("teacher/courses").mid(before), further);
    }

    // Another teacher's home is empty, and he stays signed in.
    void otherAccounts()
    {
        f.signIn(QStringLiteral("teacher-token-202"), 2);
        auto *h = home();
        PEXA_AWAIT(h->getHome());
        QCOMPARE(h->storyGroupCount(), 0);
        QCOMPARE(h->latestCoursesModel()->count(), 0);
        QCOMPARE(chartOf(h), QList<qint64>(12, 0));
        QVERIFY(!constans().after403Res());
    }
};

QTEST_GUILESS_MAIN(TestTeacherHome)
#include "tst_teacherhome.moc"
