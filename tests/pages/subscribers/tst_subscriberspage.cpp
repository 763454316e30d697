#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/values/Constans.h"
#include "teacher/billing/subscribers/SubscribersPage.h"
#include "teacher/course/CourseTeacherController.h"
#include "teacher/home/HomeTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The subscribers page in the root view, opened from the subscriber figures of
// the demo teacher's (201) course, term and lecture pages: course 3001 "Algebra
// (Grade 12) 2024" (48 subscribers; Sara Khaled, محمد العلي, Yousef Nasser who
// withdrew), term 30011 (Huda Salem, نورة الرشيد, Ali Hassan withdrawn), lecture
// 300111 (Maryam Adel, عبدالله الصباح, Omar Fahad withdrawn); course 3004 has none.
class TestSubscribersPage : public TeacherHomeTest
{
    Q_OBJECT

    SubscribersState *state() const
    {
        return page() ? page()->property("pageState").value<SubscribersState *>() : nullptr;
    }
    // The content page on top, loaded; then its subscriber figure, and the subscribers loaded.
    void openFromFigure()
    {
        QTRY_VERIFY(tree() && !tree()->isLoading());
        m_page.settle();
        m_page.click(PageHarness::item(item("subscribersFigure"), "figureLink"));
        QVERIFY(reached("subscribersPage"));
        QTRY_VERIFY(state() && !state()->loading());
        m_page.settle();
    }
    void openCourse(int id)
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", id}}));
        QVERIFY(reached("detailsCoursePage"));
        openFromFigure();
    }
    // Each shown row as "name | date | phone | trailing", in order.
    QStringList rows() const
    {
        QStringList out;
        for (QQuickItem *row : shownItemsNamed(item("subscribersList"), "subscriberRow"))
            out << QStringList{text(PageHarness::item(row, "nameText")), text(PageHarness::item(row, "dateText")),
                               row->property("detailText").toString(), text(PageHarness::item(row, "trailingText"))}
                       .join(" | ");
        return out;
    }
    QList<QQuickItem *> rowItems() const { return shownItemsNamed(item("subscribersList"), "subscriberRow"); }
    QString phone(const char *number) const
    {
        return en() ? QStringLiteral("+965-") + QLatin1String(number)
                    : QStringLiteral("965-") + QLatin1String(number) + "+";
    }
    QString withdrawn(const char *day) const { return translate("withdrawn in ") + QLatin1String(day); }
    QString header(const char *name) const { return text(PageHarness::item(item("subscribersHeader"), name)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { QVERIFY(beginAtHome()); }
    void cleanup() { end(); }

    // From a home course card: the course's subscribers in reply order, the
    // withdrawn one dimmed with the red withdrawal; the first crumb then puts a
    // fresh course list in the page's place.
    void courseSubscribersFromTheHome()
    {
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(home() && !home()->isLoading());
        m_page.settle();
        QTRY_VERIFY(courseCard(3001));
        m_page.click(courseCard(3001));
        QVERIFY(reached("detailsCoursePage"));
        openFromFigure();
        QCOMPARE(f.queriesOf("teacher/courses/subscribers"), QStringList{"course_id=3001"});
        QCOMPARE(header("nameText"),
                 en() ? QStringLiteral("Algebra (Grade 12) 2024") : QString::fromUtf8("الجبر (الصف الثاني عشر) 2024"));
        QCOMPARE(item("subscribersHeader")->property("detailText").toString(), "48 " + translate("Subscribers"));
        QCOMPARE(header("trailingText"), en() ? QStringLiteral("Mathematics") : QString::fromUtf8("الرياضيات"));
        QCOMPARE(rows(),
                 (QStringList{"Sara Khaled | 2026/09/02 | " + phone("50001234") + " | 1",
                              QString::fromUtf8("محمد العلي") + " | 2026/09/05 | " + phone("60005678") + " | 0",
                              "Yousef Nasser | 2026/09/10 | " + phone("90009876") + " | " + withdrawn("2026/10/01")}));
        QVERIFY(rowItems().at(2)->property("isWithdrawn").toBool());
        QVERIFY(!rowItems().at(0)->property("isWithdrawn").toBool());
        QCOMPARE(state()->crumbLabels(),
                 (QStringList{translate("My Courses"),
                              en() ? QStringLiteral("Grade 12") : QString::fromUtf8("الصف الثاني عشر"),
                              translate("Subscribers")}));
        m_page.verifyNamedControls();
        m_page.shot("subscribers-course");

        m_page.click(item("crumb0"));
        QVERIFY(reached("seeAllTeacherPage"));
        QCOMPARE(Router::instance().depth(), 3);
        QCOMPARE(Router::instance().names(),
                 (QStringList{routes::homePageTeacher, routes::detailsCourse, routes::seeAllTeacher}));
        QCOMPARE(Router::instance().arguments(), (QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}}));
    }

    // From the course list: the first crumb goes back to that list, the second to the course.
    void fromTheListTheCrumbsGoBack()
    {
        QVERIFY(reached("homePageTeacher"));
        QTRY_VERIFY(home() && !home()->isLoading());
        QVERIFY(
            Router::instance().toNamed(routes::seeAllTeacher, {{"title", "My Courses"}, {"isCourseActive", false}}));
        QVERIFY(reached("seeAllTeacherPage"));
        QTRY_VERIFY(courseCard(3001));
        m_page.settle();
        m_page.click(courseCard(3001));
        QVERIFY(reached("detailsCoursePage"));
        QVERIFY(!constans().teacherTreeFromHome());
        openFromFigure();
        m_page.click(item("crumb1"));
        QVERIFY(reached("detailsCoursePage"));
        QCOMPARE(Router::instance().depth(), 3);
        openFromFigure();
        m_page.click(item("crumb0"));
        QVERIFY(reached("seeAllTeacherPage"));
        QCOMPARE(Router::instance().depth(), 2);
    }

    // A term's and a lecture's subscribers: their own people; a withdrawn lecture
    // subscriber's phone in the first form in both languages.
    void termAndLectureSubscribers()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        QVERIFY(reached("detailsSubCoursePage"));
        openFromFigure();
        QCOMPARE(f.queriesOf("teacher/courses/sub_course_subscribers"), QStringList{"sub_course_id=30011"});
        QCOMPARE(rows(),
                 (QStringList{"Huda Salem | 2026/09/03 | " + phone("50002345") + " | ",
                              QString::fromUtf8("نورة الرشيد") + " | 2026/09/06 | " + phone("60006789") + " | ",
                              "Ali Hassan | 2026/09/11 | " + phone("90001111") + " | " + withdrawn("2026/10/02")}));
        QCOMPARE(state()->crumbLabels().size(), 4);
        QCOMPARE(item("subscribersHeader")->property("detailText").toString(), "3 " + translate("Subscribers"));

        // The lecture page's record as it pushes it (the push itself: pages/lecturepage).
        const QVariantMap lecture{
            {"id", 300111},
            {"course_id", 3001},
            {"sub_course_id", 30011},
            {"name", QVariantMap{{"en", "Linear equations"}, {"ar", QString::fromUtf8("المعادلات الخطية")}}},
            {"sub_course_name", QVariantMap{{"en", "First Term"}, {"ar", QString::fromUtf8("الفصل الأول")}}}};
        QVERIFY(Router::instance().toNamed(routes::subscribers, {{"record", lecture}, {"word", "ClassCourse"}}));
        QVERIFY(reached("subscribersPage"));
        QTRY_VERIFY(state() && !state()->loading());
        m_page.settle();
        QCOMPARE(f.queriesOf("teacher/courses/class_subscribers"), QStringList{"class_id=300111"});
        QCOMPARE(rows(),
                 (QStringList{"Maryam Adel | 2026/09/04 | " + phone("50003456") + " | ",
                              QString::fromUtf8("عبدالله الصباح") + " | 2026/09/07 | " + phone("60007890") + " | ",
                              "Omar Fahad | 2026/09/12 | +965-90002222 | " + withdrawn("2026/10/03")}));
        QCOMPARE(state()->crumbLabels(),
                 (QStringList{translate("My Courses"),
                              en() ? QStringLiteral("Grade 12") : QString::fromUtf8("الصف الثاني عشر"),
                              en() ? QStringLiteral("First Term") : QString::fromUtf8("الفصل الأول"),
                              en() ? QStringLiteral("Linear equations") : QString::fromUtf8("المعادلات الخطية"),
                              translate("Subscribers")}));
        m_page.verifyNamedControls();
        m_page.shot("subscribers-lecture");
        // The term crumb leads back to the term page below.
        m_page.click(item("crumb2"));
        QVERIFY(reached("detailsSubCoursePage"));
    }

    // A course nobody subscribed to: the count the reply sends and no rows.
    void aCourseWithoutSubscribers()
    {
        openCourse(3004);
        QCOMPARE(item("subscribersHeader")->property("detailText").toString(), "0 " + translate("Subscribers"));
        QCOMPARE(rowItems().size(), 0);
        QVERIFY(shown(item("subscribersLine")));
    }

    // A failed load shows this course's header and no rows, never those of the course opened before.
    void aFailedLoadShowsNoRowsOfAnother()
    {
        openCourse(3001);
        QCOMPARE(rowItems().size(), 3);
        QVERIFY(Router::instance().back());
        QVERIFY(reached("detailsCoursePage"));
        QVERIFY(Router::instance().back());
        QVERIFY(f.failAlways("teacher/courses/subscribers", QJsonObject{{"drop", true}}));
        openCourse(3002);
        QCOMPARE(header("nameText"),
                 en() ? QStringLiteral("Geometry (Grade 11)") : QString::fromUtf8("الهندسة (الصف الحادي عشر)"));
        QCOMPARE(state()->rows().count(), 0);
        QTRY_COMPARE(rowItems().size(), 0);
        QTRY_COMPARE(f.shown().size(), 1);
    }

    // Escape and the bar's arrow lead back to the page the figure was on.
    void wayBack_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("the arrow") << false;
    }
    void wayBack()
    {
        QFETCH(bool, escape);
        openCourse(3001);
        if (escape)
            m_page.press(Qt::Key_Escape);
        else
            m_page.click(PageHarness::item(item("subscribersAppbar"), "backArrow"));
        QVERIFY(reached("detailsCoursePage"));
        QCOMPARE(Router::instance().depth(), 2);
    }
};

QTEST_MAIN(TestSubscribersPage)
#include "tst_subscriberspage.moc"
