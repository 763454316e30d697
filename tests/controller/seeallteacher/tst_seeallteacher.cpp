#include "Await.h"
#include "FakeRealtimeDatabase.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/time/Clock.h"
#include "teacher/home/HomeTeacherController.h"
#include "teacher/home/SeeAllTeacherPage.h"

#include <QtTest>

using namespace std::chrono_literals;

// The teacher's see-all list: its pages against scripted course replies, and
// the intro uploads of the demo teacher (201) read on a manual clock from a
// realtime database in memory.
class TestSeeAllTeacher : public QObject
{
    Q_OBJECT
    StandInFixture f;
    FakeRealtimeDatabase *m_db = nullptr; // owned by the locator

    HomeTeacherController *home() { return ControllerRegistry::instance().ensure<HomeTeacherController>(); }
    static QJsonObject course(int id)
    {
        return {{"id", id}, {"name", QJsonObject{{"en", QStringLiteral("Course %1").arg(id)}, {"ar", "دورة"}}}};
    }
    static QJsonObject page(int rows, int total, int firstId = 1)
    {
        QJsonArray list;
        for (int i = 0; i < rows; ++i)
            list.append(course(firstId + i));
        return {{"success", true}, {"data", QJsonObject{{"courses", list}, {"total_courses", total}}}};
    }
    // A reply the controller cannot take: the load fails.
    static QJsonObject broken() { return {{"success", true}, {"data", QJsonObject{}}}; }
    QStringList offsets()
    {
        QStringList out;
        for (const QString &q : f.queriesOf("teacher/courses"))
            out << QUrlQuery(q).queryItemValue("offset");
        return out;
    }
    void settled() { QTRY_VERIFY(!home()->isLoading() && !home()->isLoadingMore()); }
    std::unique_ptr<SeeAllTeacherState> open(bool classes = false)
    {
        auto s = std::make_unique<SeeAllTeacherState>();
        s->setArguments({{"title", classes ? "Active Class" : "My Courses"}, {"isCourseActive", classes}});
        s->start();
        return s;
    }
    void upload(const QString &key, const QString &progress)
    {
        m_db->set("intro/201/" + key, QJsonObject{{"id", key + ".mp4"}, {"progress", progress}});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        m_db = new FakeRealtimeDatabase;
        locator().registerSingleton<RealtimeDatabase>(m_db);
        auto *drawer = ControllerRegistry::instance().put(new MyDrawerController);
        PEXA_AWAIT(drawer->myprofileShort());
        QCOMPARE(drawer->shortProfile().id.value_or(0), 201);
    }
    void cleanup() { f.cleanup(); }

    void endOfList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("25 of 60") << 25 << 60 << QStringList{"0", "1", "2"};
        QTest::newRow("60 of 60") << 60 << 60 << QStringList{"0"};
    }
    // The end asks the page after the last that came, while fewer are held than the total.
    void endOfList()
    {
        QFETCH(int, rows);
        QFETCH(int, total);
        QVERIFY(f.script("teacher/courses", page(rows, total), 200, -1));
        auto s = open();
        settled();
        for (int i = 0; i < 3; ++i) {
            s->endReached();
            settled();
        }
        QTEST(offsets(), "asked");
    }

    // A pull after three pages: page 0 replaces them, and the next end asks page 1.
    void refreshStartsAgain()
    {
        QVERIFY(f.script("teacher/courses", page(25, 100), 200, -1));
        auto s = open();
        settled();
        s->endReached();
        settled();
        s->endReached();
        settled();
        QCOMPARE(home()->allCourses().count(), 75);
        s->start();
        settled();
        QCOMPARE(home()->allCourses().count(), 25);
        s->endReached();
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "1", "2", "0", "1"}));
        QCOMPARE(s->page(), 1);
    }

    // A further page that failed is asked again, not skipped.
    void failedPageAskedAgain()
    {
        QVERIFY(f.script("teacher/courses", page(25, 60)));
        QVERIFY(f.script("teacher/courses", broken()));
        QVERIFY(f.script("teacher/courses", page(25, 60, 26)));
        auto s = open();
        settled();
        s->endReached();
        settled();
        QCOMPARE(home()->allCourses().count(), 25);
        s->endReached();
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "1", "1"}));
        QCOMPARE(home()->allCourses().count(), 50);
        QCOMPARE(home()->allCourses().at(25).id, 26);
    }

    // Reads of the teacher's child every 5 s, only after a first page that came, none after the page closed.
    void tickerFollowsTheFirstLoad_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<int>("reads");
        QTest::newRow("first page came") << false << 2;
        QTest::newRow("first page failed") << true << 0;
    }
    void tickerFollowsTheFirstLoad()
    {
        QFETCH(bool, firstFails);
        ScopedManualClock clock;
        QVERIFY(f.script("teacher/courses", firstFails ? broken() : page(25, 25)));
        upload("e1", "42.50");
        auto s = open();
        settled();
        QCOMPARE(s->failed(), firstFails);
        clock.advance(4999ms);
        QCOMPARE(m_db->reads, 0);
        clock.advance(5001ms);
        QTEST(m_db->reads, "reads");
        QCOMPARE(s->uploadCount(), firstFails ? 0 : 1);
        s.reset();
        clock.advance(20s);
        QTEST(m_db->reads, "reads");
        QCOMPARE(clock.activeTickers(), 0);
    }

    // An entry's progress text over 100 is its bar; entries come and go live while the child holds some.
    void uploadRows()
    {
        ScopedManualClock clock;
        upload("e1", "42.50");
        auto s = open();
        settled();
        clock.advance(5s);
        QTRY_COMPARE(s->uploads()->entries().size(), 1);
        QCOMPARE(s->uploads()->rows()->get(0).value("fraction").toDouble(), 0.425);
        QCOMPARE(s->uploads()->rows()->get(0).value("title").toString(), "e1.mp4");
        upload("e2", "150");
        QCOMPARE(s->uploads()->entries().size(), 2);
        m_db->set("intro/201/e1", QJsonValue::Null);
        m_db->set("intro/201/e2", QJsonValue::Null);
        clock.advance(5s);
        QCOMPARE(s->uploadCount(), 0);
        QCOMPARE(s->uploads()->entries().size(), 0);
    }

    // One wave of finished uploads reloads page 0 once, 10 s later; another comes only 20 s after that reload ended.
    void finishedUploadReloads()
    {
        ScopedManualClock clock;
        QVERIFY(f.script("teacher/courses", page(25, 60), 200, -1));
        auto s = open();
        settled();
        s->endReached();
        settled();
        upload("e1", "100.00");
        clock.advance(5s);
        QTRY_VERIFY(!s->reloadSwitch());
        clock.advance(9s);
        QCOMPARE(offsets(), (QStringList{"0", "1"}));
        clock.advance(1s);
        QCOMPARE(s->page(), 0);
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "1", "0"}));
        // Within the 20 s after the reload ended: nothing more.
        upload("e2", "100.00");
        clock.advance(15s);
        QVERIFY(!s->reloadSwitch());
        QCOMPARE(offsets(), (QStringList{"0", "1", "0"}));
        clock.advance(5s);
        QVERIFY(s->reloadSwitch());
        // Still finished at the next read: one more reload.
        clock.advance(5s);
        QVERIFY(!s->reloadSwitch());
        clock.advance(10s);
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "1", "0", "0"}));
    }

    // The page closed 5 s after an upload finished: the reload still comes 5 s later.
    void reloadOutlivesThePage()
    {
        ScopedManualClock clock;
        upload("e1", "100.00");
        auto s = open();
        settled();
        clock.advance(5s);
        QTRY_VERIFY(!s->reloadSwitch());
        clock.advance(5s);
        s.reset();
        clock.advance(4s);
        QCOMPARE(offsets(), QStringList{"0"});
        clock.advance(1s);
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "0"}));
        clock.advance(30s);
        QCOMPARE(m_db->reads, 2);
    }

    // A reload that failed still lets later uploads reload after its 20 s.
    void failedReloadRests()
    {
        ScopedManualClock clock;
        QVERIFY(f.script("teacher/courses", page(25, 25)));
        QVERIFY(f.script("teacher/courses", broken()));
        upload("e1", "100.00");
        auto s = open();
        settled();
        clock.advance(5s);
        QTRY_VERIFY(!s->reloadSwitch());
        clock.advance(10s);
        settled();
        QCOMPARE(offsets(), (QStringList{"0", "0"}));
        clock.advance(19s);
        QVERIFY(!s->reloadSwitch());
        clock.advance(1s);
        QVERIFY(s->reloadSwitch());
    }

    // The class list neither follows uploads nor reloads on them; without a teacher nothing is read.
    void nothingToFollow_data()
    {
        QTest::addColumn<bool>("classes");
        QTest::addColumn<bool>("profile");
        QTest::addColumn<int>("reads");
        QTest::newRow("class list") << true << true << 1;
        QTest::newRow("no short profile") << false << false << 0;
    }
    void nothingToFollow()
    {
        QFETCH(bool, classes);
        QFETCH(bool, profile);
        ScopedManualClock clock;
        if (!profile) {
            ControllerRegistry::instance().clear();
            f.useStandIn();
            ControllerRegistry::instance().put(new MyDrawerController);
        }
        upload("e1", "100.00");
        auto s = open(classes);
        settled();
        clock.advance(5s);
        QTEST(m_db->reads, "reads");
        QCOMPARE(m_db->openWatches(), 0);
        clock.advance(20s);
        QVERIFY(s->reloadSwitch());
        QCOMPARE(f.queriesOf("teacher/courses").size(), classes ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestSeeAllTeacher)
#include "tst_seeallteacher.moc"
