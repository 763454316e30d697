#include "Await.h"
#include "FakeRealtimeDatabase.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

// The teacher's see-all page in the root view over the stand-in's demo teacher
// (201, 30 courses, three classes), with his intro uploads in a realtime
// database in memory and the reads on a manual clock.
class TestSeeAllTeacherPage : public TeacherHomeTest
{
    Q_OBJECT
    FakeRealtimeDatabase *m_db = nullptr; // owned by the locator
    std::unique_ptr<ScopedManualClock> m_clock;

    qreal w() const { return AppShell::instance().width(); }

    void open(const QVariantMap &arguments)
    {
        QVERIFY(Router::instance().toNamed(routes::seeAllTeacher, arguments));
        QVERIFY(reached("seeAllTeacherPage"));
    }
    void loaded()
    {
        QTRY_VERIFY(home() && !home()->isLoading());
        m_page.settle();
    }
    QString barTitle() const { return item("seeAllTeacherAppbar")->property("title").toString(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        signInTeacher();
        m_db = new FakeRealtimeDatabase;
        locator().registerSingleton<RealtimeDatabase>(m_db);
        auto *drawer = putDrawer();
        PEXA_AWAIT(drawer->myprofileShort());
        QVERIFY(showApp());
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(home() && !home()->isLoading());
        m_clock = std::make_unique<ScopedManualClock>();
    }
    void cleanup()
    {
        end();
        m_clock.reset();
    }

    // The course list: two upload cards over the courses, in a box two fifths of the width high, and the switch.
    void theCourseListShowsItsUploads()
    {
        m_db->set("intro/201/e1", QJsonObject{{"id", "Algebra intro.mp4"}, {"progress", "42.50"}});
        m_db->set("intro/201/e2", QJsonObject{{"id", "Physics intro.mp4"}, {"progress", "150"}});
        open({{"title", "My Courses"}, {"isCourseActive", false}});
        loaded();
        QVERIFY(!shown(item("uploadArea")));
        m_clock->advance(5s);
        QTRY_VERIFY(shown(item("uploadArea")));
        QTRY_COMPARE(shownItemsNamed(item("uploadList"), "progressTitle").size(), 2);
        QCOMPARE(item("uploadArea")->height(), 2 * w() / 5);
        QVERIFY(shown(item("switchAction")));
        QCOMPARE(barTitle(), translate("My Courses"));
        QVERIFY(!shownItemsNamed(item("seeAllTeacherList"), "courseTeacherCard").isEmpty());
        m_page.verifyNamedControls();
        m_page.shot("seeall-teacher-courses");
        m_page.click(item("switchAction"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::currentCourses));
    }

    // The class list: no upload area, no switch; its pill opens the class form with [true].
    void theClassList()
    {
        m_db->set("intro/201/e1", QJsonObject{{"id", "Algebra intro.mp4"}, {"progress", "42.50"}});
        open({{"title", "Active Class"}, {"isCourseActive", true}});
        loaded();
        m_clock->advance(5s);
        m_page.settle();
        QVERIFY(!shown(item("uploadArea")));
        QVERIFY(!shown(item("switchAction")));
        QVERIFY(!shownItemsNamed(item("seeAllTeacherList"), "courseTeacherCard").isEmpty());
        m_page.verifyNamedControls();
        m_page.shot("seeall-teacher-classes");
        m_page.click(item("seeAllAddButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::newActiveCourse));
        QCOMPARE(Router::instance().arguments().value("arguments").toList(), QVariantList{true});
    }

    // A crumb that gives no arguments opens the list the last see-all page kept.
    void openedWithoutArgumentsKeepsTheHeldList()
    {
        constans().setSeeAllTitle("Active Class");
        constans().setSeeAllIsActive(true);
        open({});
        loaded();
        QCOMPARE(barTitle(), translate("Active Class"));
        QVERIFY(!shown(item("switchAction")));
        QCOMPARE(f.requestsTo("teacher/active_classes").size() > 0, true);
        QVERIFY(constans().seeAllIsActive());
    }

    // While the first page comes: the plain bar and eight placeholders.
    void placeholdersWhileLoading()
    {
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/courses"}, {"own_reply", true}, {"delay_ms", 3000}}));
        open({{"title", "My Courses"}, {"isCourseActive", false}});
        QTRY_COMPARE(f.requestsTo("teacher/courses").size(), 1);
        m_page.settle();
        QVERIFY(shown(item("plainAppbar")));
        QVERIFY(!shown(item("seeAllTeacherAppbar")));
        QCOMPARE(item("seeAllLoading")->childItems().size() >= 8, true);
        m_page.shot("seeall-teacher-loading");
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading(), 10000);
    }
};

QTEST_MAIN(TestSeeAllTeacherPage)
#include "tst_seeallteacherpage.moc"
