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

#include <QQuickItem>
#include <QtTest>

// The teacher's sub-course page and his current courses in the root view,
// against the stand-in's demo teacher (201): course 3001's term 30011 with three
// lectures (300112 hidden, without notes), term 30031 with 200 lectures and a
// duration of 02:30:00, the current courses 3001, 3003 and 3002.
class TestSubCoursePages : public TeacherHomeTest
{
    Q_OBJECT

    // The shown handles of a list, top to bottom.
    QList<QQuickItem *> handles(const QString &list) const
    {
        QList<QQuickItem *> out = shownItemsNamed(item(list), "moveHandle");
        std::sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) {
            return PageHarness::sceneRect(a).y() < PageHarness::sceneRect(b).y();
        });
        return out;
    }
    // Holds the handle, moves it to the middle of `to`'s row; `shotName` is taken while it is held.
    void drag(QQuickItem *from, QQuickItem *to, const QString &shotName = {})
    {
        QVERIFY(from && to);
        const QPoint start = PageHarness::sceneRect(from).center().toPoint();
        const QPoint end(start.x(), int(PageHarness::sceneRect(to).center().y()));
        QTest::mousePress(m_page.view(), Qt::LeftButton, {}, start);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(m_page.view(), start + (end - start) * i / steps, 10);
        if (!shotName.isEmpty())
            m_page.shot(shotName);
        QTest::mouseRelease(m_page.view(), Qt::LeftButton, {}, end, 10);
    }
    // The sub-course page over the home page, loaded.
    void openSubCourse(int id)
    {
        QVERIFY(reached("homePageTeacher"));
        constans().setTeacherCourseId(id == 30031 ? 3003 : 3001);
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", id}}));
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_VERIFY(tree() && !tree()->isLoading() && shown(item("lecturesList")));
        m_page.settle();
    }
    static QList<int> cardIds(const DragDropGroups *groups)
    {
        QList<int> out;
        for (const auto &i : groups->groups().first().items)
            if (!i.isBlank())
                out << i.record.value("id").toInt();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init() { QVERIFY(beginAtHome()); }
    void cleanup() { end(); }

    // A term card of the course page opens the term: its crumbs, figures and lecture cards;
    // the crumb of the course goes back to it.
    void termCardOpensTheSubCourse()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(Router::instance().toNamed(routes::detailsCourse, {{"id", 3001}}));
        QVERIFY(reached("detailsCoursePage"));
        QTRY_VERIFY(!tree()->isLoading());
        m_page.settle();
        QList<QQuickItem *> terms = shownItemsNamed(item("termsList"), "subCourseTeacherCard");
        QCOMPARE(terms.size(), 2);
        // The course page's cards are dragged into order too.
        QCOMPARE(handles("termsList").size(), 2);
        QCOMPARE(handles("servicesList").size(), 1);
        m_page.click(terms.first());
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_VERIFY(!tree()->isLoading());
        m_page.settle();
        QCOMPARE(f.queriesOf("teacher/sub_course/details"), QStringList{"sub_course_id=30011"});
        QVERIFY(shown(item("subCourseAppbar")));
        QCOMPARE(page()->property("pageState").value<QObject *>()->property("crumbLabels").toStringList(),
                 (QStringList{translate("My Courses"), en() ? "Grade 12" : QString::fromUtf8("الصف الثاني عشر"),
                              en() ? "First Term" : QString::fromUtf8("الفصل الأول")}));
        QCOMPARE(figure("subscribersFigure"), "30");
        QCOMPARE(figure("lecturesFigure"), "3");
        QCOMPARE(shownItemsNamed(item("lecturesList"), "lectureTeacherCard").size(), 3);
        m_page.verifyNamedControls();
        m_page.shot("details-sub-course");

        // The last crumb is this page; the course's crumb goes back to the course.
        m_page.click(item("crumb2"));
        QCOMPARE(page()->objectName(), QStringLiteral("detailsSubCoursePage"));
        m_page.click(item("crumb1"));
        QVERIFY(reached("detailsCoursePage"));
    }

    // While the header is held back: the plain bar, placeholders, no subscriber tap; "New lecture" is there.
    void loadingShowsPlaceholders()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(f.server.script(
            QJsonObject{{"path", "teacher/sub_course/details"}, {"own_reply", true}, {"delay_ms", 3000}}));
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_COMPARE(f.requestsTo("teacher/sub_course/details").size(), 1);
        QVERIFY(tree()->isLoading());
        QVERIFY(shown(item("plainAppbar")));
        QVERIFY(!shown(item("subCourseAppbar")));
        QCOMPARE(shownItemsNamed(page(), "figureLoading").size(), 3);
        QVERIFY(!shown(item("figureLink")));
        QVERIFY(shown(item("lecturesLoading")));
        QVERIFY(!shown(item("lecturesList")));
        QVERIFY(shown(item("newLectureButton")));
        m_page.shot("details-sub-course-loading");
        QTRY_VERIFY_WITH_TIMEOUT(!tree()->isLoading(), 10000);
        QVERIFY(shown(item("subCourseAppbar")));
        QVERIFY(shown(item("lecturesList")));
    }

    // The long term: its duration, the 200 lectures in a list that scrolls itself,
    // the subscribers of this term and "New lecture" with it.
    void longTermAndItsButtons()
    {
        openSubCourse(30031);
        QCOMPARE(figure("durationFigure"), (en() ? QString() : QStringLiteral("\u200F")) + QStringLiteral("02 ")
                                               + translate("Hr") + QStringLiteral(" 30") + translate("Min"));
        QCOMPARE(figure("lecturesFigure"), "200");
        QQuickItem *list = item("lecturesList");
        QVERIFY(list->height() <= m_page.view()->height() - 200 + 1);
        QVERIFY(shownItemsNamed(list, "lectureTeacherCard").size() < 200);
        // At the right whatever the language.
        QQuickItem *button = item("newLectureButton");
        QVERIFY(PageHarness::sceneRect(button).right() > m_page.view()->width() * 0.8);
        m_page.verifyNamedControls();

        m_page.click(PageHarness::item(item("subscribersFigure"), "figureLink"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::subscribers));
        QCOMPARE(Router::instance().arguments().value("word").toString(), "SubCourse");
        QCOMPARE(Router::instance().arguments().value("record").toMap().value("id").toInt(), 30031);
        QVERIFY(Router::instance().back());
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_VERIFY(!tree()->isLoading());
        m_page.settle();
        m_page.click(item("newLectureButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::newLectureCourse));
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("subCourseId").toInt(), 30031);
        QCOMPARE(args.value("isNew").toBool(), true);
        QCOMPARE(args.value("subCourseName").toString(), en() ? "Getting Started" : QString::fromUtf8("البداية"));
    }

    // A lecture card dragged onto the third place: the cards and the order follow, the order is sent.
    void draggedLectureIsSent()
    {
        openSubCourse(30011);
        const QList<QQuickItem *> h = handles("lecturesList");
        QCOMPARE(h.size(), 3);
        drag(h.at(0), h.at(2), "details-sub-course-dragging");
        QTRY_COMPARE(f.requestsTo("teacher/courses/show_order").size(), 1);
        QCOMPARE(tree()->lecturesIds(), (QList<int>{300112, 300113, 300111}));
        QCOMPARE(cardIds(tree()->contentsLectures()), tree()->lecturesIds());
        QCOMPARE(QUrl::fromPercentEncoding(
                     f.requestsTo("teacher/courses/show_order").first().toObject().value("body").toString().toUtf8()),
                 QStringLiteral("type=ClassCourse&order_array[0]=300112&order_array[1]=300113&order_array[2]=300111"));
    }

    // From the keyboard: Down on a lecture's handle moves it and sends the order; Return on
    // "New lecture" opens the form.
    void keysMoveAndOpen()
    {
        openSubCourse(30011);
        QQuickItem *first = handles("lecturesList").first();
        first->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Down);
        QTRY_COMPARE(f.requestsTo("teacher/courses/show_order").size(), 1);
        QCOMPARE(tree()->lecturesIds(), (QList<int>{300112, 300111, 300113}));
        item("newLectureButton")->forceActiveFocus(Qt::TabFocusReason);
        m_page.press(Qt::Key_Return);
        QTRY_COMPARE(Router::instance().current(), QString(routes::newLectureCourse));
    }

    // Opened without an id before any sub-course: "No Data", nothing asked, no button.
    void noSubCourseAsksNothing()
    {
        QVERIFY(reached("homePageTeacher"));
        constans().setTeacherSubCourseId(0);
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse));
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_VERIFY(shown(item("subCourseMissing")));
        m_page.settle();
        QVERIFY(!shown(item("newLectureButton")));
        QCOMPARE(f.requestsTo("teacher/sub_course/details").size(), 0);
    }

    // A failed header: "Try again", which loads it.
    void headerFailureOffersTryAgain()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(f.script("teacher/sub_course/details", QJsonObject{{"success", false}, {"message", "down"}}, 500));
        QVERIFY(Router::instance().toNamed(routes::detailsSubCourse, {{"id", 30011}}));
        QVERIFY(reached("detailsSubCoursePage"));
        QTRY_VERIFY(shown(item("subCourseMissing")));
        QVERIFY(!tree()->isLoading());
        QCOMPARE(f.requestsTo("teacher/classes").size(), 0);
        m_page.click(PageHarness::item(item("subCourseMissing"), "noItemsButton"));
        QTRY_VERIFY(shown(item("lecturesList")));
        QCOMPARE(shownItemsNamed(item("lecturesList"), "lectureTeacherCard").size(), 3);
    }

    // The current courses from the list's switch: their cards in order, a drag sends "Course".
    void currentCoursesFromTheList()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(
            Router::instance().toNamed(routes::seeAllTeacher, {{"title", "My Courses"}, {"isCourseActive", false}}));
        QVERIFY(reached("seeAllTeacherPage"));
        QTRY_VERIFY(shown(item("switchAction")));
        m_page.click(item("switchAction"));
        QVERIFY(reached("currentCoursesPage"));
        QTRY_VERIFY(shown(item("currentCoursesList")));
        m_page.settle();
        QCOMPARE(f.requestsTo("teacher/current_courses").size(), 1);
        QList<QQuickItem *> cards = shownItemsNamed(item("currentCoursesList"), "courseTeacherCard");
        QCOMPARE(cards.size(), 3);
        // Centred across the list.
        const QRectF list = PageHarness::sceneRect(item("currentCoursesList"));
        const QRectF card = PageHarness::sceneRect(cards.first());
        QVERIFY(qAbs(card.center().x() - list.center().x()) < list.width() / 20);
        m_page.verifyNamedControls();
        m_page.shot("current-courses");

        const QList<QQuickItem *> h = handles("currentCoursesList");
        QCOMPARE(h.size(), 3);
        drag(h.at(2), h.at(0), "current-courses-dragging");
        QTRY_COMPARE(f.requestsTo("teacher/courses/show_order").size(), 1);
        QCOMPARE(tree()->currentCoursesIds(), (QList<int>{3002, 3001, 3003}));
        QCOMPARE(QUrl::fromPercentEncoding(
                     f.requestsTo("teacher/courses/show_order").first().toObject().value("body").toString().toUtf8()),
                 QStringLiteral("type=Course&order_array[0]=3002&order_array[1]=3001&order_array[2]=3003"));
    }

    // While the current courses load: the loading view under the bar.
    void currentCoursesLoading()
    {
        QVERIFY(reached("homePageTeacher"));
        QVERIFY(
            f.server.script(QJsonObject{{"path", "teacher/current_courses"}, {"own_reply", true}, {"delay_ms", 3000}}));
        QVERIFY(Router::instance().toNamed(routes::currentCourses));
        QVERIFY(reached("currentCoursesPage"));
        QTRY_COMPARE(f.requestsTo("teacher/current_courses").size(), 1);
        QVERIFY(shown(item("currentCoursesLoading")));
        QVERIFY(!shown(item("currentCoursesList")));
        QVERIFY(shown(item("currentCoursesAppbar")));
        QTRY_VERIFY_WITH_TIMEOUT(shown(item("currentCoursesList")), 10000);
    }
};

QTEST_MAIN(TestSubCoursePages)
#include "tst_subcoursepages.moc"
