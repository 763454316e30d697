#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The teacher's home page, the list of all his courses or classes and a
// course's page in the root view, against the stand-in's demo teacher (201):
// 30 courses, 3001 with two terms, a service and an entry of neither kind,
// 3004 without any, three active classes.
class TestTeacherCoursePages : public TeacherHomeTest
{
    Q_OBJECT

    // The course page of `id` over the start page, loaded.
    void openCourse(int id)
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", id}}));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_VERIFY(tree() && !tree()->isLoading());
        m_page.settle();
    }
    // The list over the start page, once the start page's own loads are done.
    void openSeeAll(bool classes)
    {
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(home() && !home()->isLoading());
        QVERIFY(Router::instance().toNamed(
            routes::seeAllTeacher, {{"title", classes ? "Active Class" : "My Courses"}, {"isCourseActive", classes}}));
        QVERIFY(reached("seeAllTeacherPage"));
        QTRY_VERIFY(home() && !home()->isLoading());
        m_page.settle();
    }
    // The home's drawer, open from the bar's menu control.
    void openDrawer()
    {
        QVERIFY(reached("homePageTeacher"));
        m_page.click(item("logo"));
        QTRY_VERIFY(shown(m_page.item("settingsTile")));
        m_page.settle();
    }
    QString shortName() const { return en() ? QStringLiteral("Grade 12") : QStringLiteral("الصف الثاني عشر"); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { QVERIFY(beginAtHome()); }
    void cleanup() { end(); }

    // The home's card opens the course; its first crumb puts the list of
    // all courses in the course's place, whose card opens it again and whose
    // crumb then leads back to that list.
    void startToCourseAndBackThroughTheList()
    {
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(home() && !home()->isLoading());
        m_page.settle();
        QTRY_VERIFY(courseCard(3001));
        QCOMPARE(shownItemsNamed(item("classesRow"), "courseTeacherCard").size(), 3);
        // The home's latest rows come with the home, not from the lists.
        QCOMPARE(f.queriesOf("teacher/home"), QStringList{"year=2023"});
        QCOMPARE(f.queriesOf("teacher/courses"), QStringList{});
        QCOMPARE(namelessControls(m_page.view()), QStringList());

        m_page.click(courseCard(3001));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_VERIFY(!tree()->isLoading());
        m_page.settle();
        QVERIFY(constans().teacherTreeFromHome());
        QVERIFY(shown(item("courseAppbar")));
        QCOMPARE(page()->property("pageState").value<QObject *>()->property("crumbLabels").toStringList(),
                 (QStringList{translate("My Courses"), shortName()}));
        QVERIFY(shown(item("crumb1")));
        QCOMPARE(figure("subscribersFigure"), "48");
        QCOMPARE(figure("durationFigure"),
                 QStringLiteral("\u200F12") + translate("Hr") + QStringLiteral(" 30") + translate("Min"));
        QCOMPARE(figure("termsFigure"), "4");
        QCOMPARE(shownItemsNamed(item("termsList"), "subCourseTeacherCard").size(), 2);
        QCOMPARE(shownItemsNamed(item("servicesList"), "serviceTeacherCard").size(), 1);
        QVERIFY(shown(item("servicesHeading")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("details-course");
        // The services under the terms' drop room: their heading near the top.
        QQuickItem *body = item("courseBody");
        body->setProperty("contentY", item("servicesHeading")->y() - body->height() / 3);
        m_page.settle();
        m_page.shot("details-course-services");
        body->setProperty("contentY", 0);

        // From the start page the crumb replaces the course with the list.
        m_page.click(item("crumb0"));
        QVERIFY(reached("seeAllTeacherPage"));
        QCOMPARE(Router::instance().depth(), 2);
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}}));
        QTRY_VERIFY(!home()->isLoading());
        m_page.settle();
        QTRY_VERIFY(courseCard(3001));
        m_page.click(courseCard(3001));
        QVERIFY(reached("detailsCoursePage"));
        QVERIFY(!constans().teacherTreeFromHome());
        QTRY_VERIFY(!tree()->isLoading());
        m_page.settle();
        QCOMPARE(Router::instance().depth(), 3);
        // From the list the crumb goes back to it.
        m_page.click(item("crumb0"));
        QVERIFY(reached("seeAllTeacherPage"));
        QCOMPARE(Router::instance().depth(), 2);
    }

    // The header held back: the plain bar, the figures' and the lists' placeholders.
    void loadingShowsPlaceholders()
    {
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/course/details"}, {"own_reply", true}, {"delay_ms", 4000}}));
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_COMPARE(f.requestsTo("teacher/course/details").size(), 1);
        QVERIFY(tree()->isLoading());
        QVERIFY(shown(item("plainAppbar")));
        QVERIFY(!shown(item("courseAppbar")));
        QCOMPARE(shownItemsNamed(page(), "figureLoading").size(), 3);
        QVERIFY(shown(item("termsLoading")));
        QVERIFY(shown(item("servicesHeading")));
        QVERIFY(shown(item("servicesLoading")));
        QVERIFY(!shown(item("termsList")));
        // Not this course's header yet: "New Term" waits for it.
        m_page.click(item("newTermButton"));
        QCOMPARE(Router::instance().current(), QString(routes::detailsCourse));
        m_page.shot("details-course-loading");

        QTRY_VERIFY_WITH_TIMEOUT(!tree()->isLoading(), 10000);
        QVERIFY(shown(item("courseAppbar")));
        QCOMPARE(shownItemsNamed(page(), "figureLoading").size(), 0);
        QVERIFY(!shown(item("termsLoading")));
        QCOMPARE(f.requestsTo("teacher/sub_courses").size(), 1);
    }

    // A course without terms or services: no "Services" heading, no cards.
    void courseWithoutContents()
    {
        openCourse(3004);
        QCOMPARE(figure("termsFigure"), "0");
        QVERIFY(shown(item("termsHeading")));
        QCOMPARE(shownItemsNamed(item("termsList"), "subCourseTeacherCard").size(), 0);
        QVERIFY(!shown(item("servicesHeading")));
        QVERIFY(!shown(item("servicesList")));
    }

    // "New Term" and the subscriber figure open their pages with this course.
    void newTermAndSubscribers()
    {
        openCourse(3001);
        m_page.click(item("newTermButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::newSubCourse));
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("courseId").toInt(), 3001);
        QCOMPARE(args.value("isNew").toBool(), true);
        QCOMPARE(args.value("courseName").toString(),
                 en() ? QStringLiteral("Algebra (Grade 12) 2024") : QStringLiteral("الجبر (الصف الثاني عشر) 2024"));
        QVERIFY(Router::instance().back());
        QVERIFY(reached("detailsCoursePage"));

        m_page.click(PageHarness::item(item("subscribersFigure"), "figureLink"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::subscribers));
        const QVariantMap subscribers = Router::instance().arguments();
        QCOMPARE(subscribers.value("word").toString(), "Course");
        QCOMPARE(subscribers.value("record").toMap().value("subscribers_count").toInt(), 48);
    }

    // A failed header: "Try again" in place of the figures, no contents asked; the retry loads it.
    void headerFailureOffersTryAgain()
    {
        QVERIFY(f.script("teacher/course/details", QJsonObject{{"success", false}, {"message", "down"}}, 500));
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_VERIFY(shown(item("courseMissing")));
        QVERIFY(!tree()->isLoading());
        QVERIFY(!shown(item("courseFigures")));
        QCOMPARE(f.requestsTo("teacher/sub_courses").size(), 0);
        m_page.click(PageHarness::item(item("courseMissing"), "noItemsButton"));
        QTRY_VERIFY(shown(item("courseFigures")));
        QTRY_VERIFY(!tree()->isLoading());
        QCOMPARE(shownItemsNamed(item("termsList"), "subCourseTeacherCard").size(), 2);
        QVERIFY(!shown(item("courseMissing")));
    }

    // Opened without an id before any course was entered: nothing to ask.
    void noCourseAsksNothing()
    {
        QVERIFY(reached("homePageTeacher"));
        constans().setTeacherCourseId(0);
        QVERIFY(Router::instance().toNamed(routes::detailsCourse));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_VERIFY(shown(item("courseMissing")));
        m_page.settle();
        QVERIFY(!shown(PageHarness::item(item("courseMissing"), "noItemsButton")));
        QVERIFY(!shown(item("newTermButton")));
        QCOMPARE(f.requestsTo("teacher/course/details").size(), 0);
    }

    // All courses page by page: the second page at the end, none after the total.
    void seeAllCoursesPages()
    {
        openSeeAll(false);
        const int before = 0; // the home asks for none of the list's pages
        QQuickItem *list = item("seeAllTeacherList");
        QTRY_COMPARE(list->property("count").toInt(), 25);
        QVERIFY(shown(item("switchAction")));
        QCOMPARE(namelessControls(m_page.view()), QStringList());
        m_page.shot("see-all-teacher");
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QTRY_COMPARE(list->property("count").toInt(), 30);
        QTRY_VERIFY(!home()->isLoadingMore());
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        m_page.settle();
        QCOMPARE(f.queriesOf("teacher/courses").mid(before), (QStringList{"limit=25&offset=0", "limit=25&offset=1"}));
        m_page.click(item("switchAction"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::currentCourses));
    }

    // The classes: no switch, the add button opens a new class.
    void seeAllClasses()
    {
        openSeeAll(true);
        QTRY_COMPARE(item("seeAllTeacherList")->property("count").toInt(), 3);
        QVERIFY(!shown(item("switchAction")));
        m_page.click(item("seeAllAddButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::newActiveCourse));
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"arguments", QVariantList{true}}}));
    }

    // The drawer's tiles open their pages.
    void tilesOpenTheirPages_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("contact") << "contactUsTile" << QString(routes::contactUs)
                                 << QVariantMap{{"fromHomeTeacher", true}};
        QTest::newRow("settings") << "settingsTile" << QString(routes::setting)
                                  << QVariantMap{{"fromHomeTeacher", true}};
        QTest::newRow("billing") << "billingTile" << QString(routes::billingTeacher) << QVariantMap{};
        QTest::newRow("profile") << "profileTile" << QString(routes::teacherDetailsPage) << QVariantMap{};
        QTest::newRow("notification center")
            << "notificationCenterTile" << QString(routes::notificationCenter) << QVariantMap{};
    }
    void tilesOpenTheirPages()
    {
        QFETCH(QString, tile);
        QFETCH(QString, route);
        QFETCH(QVariantMap, arguments);
        openDrawer();
        m_page.click(m_page.item(tile));
        QTRY_COMPARE(Router::instance().current(), route);
        QCOMPARE(Router::instance().arguments(), arguments);
    }

    // The teacher's way out: the drawer's settings tile, then the logout.
    void settingsTileLogsOut()
    {
        openDrawer();
        m_page.click(m_page.item("settingsTile"));
        QVERIFY(reached("settingPage"));
        QTRY_VERIFY(shown(item("logoutRow")));
        m_page.click(item("logoutRow")->findChild<QQuickItem *>("settingRow"));
        QTRY_VERIFY(m_page.item("logoutSheet") && m_page.item("logoutSheet")->isVisible());
        m_page.click(m_page.item("okButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::splash));
        QCOMPARE(f.requestsTo("logout").size(), 1);
    }
};

QTEST_MAIN(TestTeacherCoursePages)
#include "tst_teachercoursepages.moc"
