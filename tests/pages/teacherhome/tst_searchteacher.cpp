#include "PageHarness.h"
#include "QuickItems.h"
#include "TeacherHomeTest.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/widgets/Overlay.h"
#include "student/search/SearchController.h"
#include "teacher/course/CourseTeacherController.h"

#include <QQuickItem>
#include <QtTest>

// The teacher's search pages in the root view, reached from the teacher home's
// bar, over the stand-in's search of the demo teacher's (201) own tree.
class TestSearchTeacher : public TeacherHomeTest
{
    Q_OBJECT

    SearchController *search() const { return ControllerRegistry::instance().findOrNull<SearchController>(); }

    // The search page, from the home's bar.
    void openSearch()
    {
        QVERIFY(toHome());
        QVERIFY(reached("homePageTeacher"));
        m_page.click(item("teacherSearch"));
        QVERIFY(reached("searchTeacherPage"));
        QVERIFY(search());
    }
    // Types into the page's field one key at a time, as the keyboard does.
    void typeInto(const QString &field, const QString &text)
    {
        auto *input = item(field);
        input->forceActiveFocus();
        m_page.type(text);
    }
    int asked() { return int(f.requestsTo("teacher/home_search").size()); }
    void settledSearch()
    {
        QTRY_VERIFY(!Overlay::instance().loading());
        m_page.settle();
    }
    QStringList shownNames(QQuickItem *in, const char *card) const
    {
        QStringList out;
        for (QQuickItem *c : shownItemsNamed(in, QLatin1String(card)))
            out << c->property("name").toString();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(begin());
        signInTeacher();
        putDrawer();
        QVERIFY(showApp());
    }
    void cleanup() { end(); }

    // A change searches from its third character; a submit whenever the text is not empty.
    void whatSends_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<int>("requests");
        QTest::newRow("one character") << "A" << false << 0;
        QTest::newRow("two characters") << "Al" << false << 0;
        QTest::newRow("three characters") << "Alg" << false << 1;
        QTest::newRow("one character submitted") << "A" << true << 1;
        QTest::newRow("empty submit") << "" << true << 0;
    }
    void whatSends()
    {
        QFETCH(QString, typed);
        QFETCH(bool, submit);
        openSearch();
        typeInto("searchTeacherField", typed);
        if (submit)
            m_page.press(Qt::Key_Return);
        settledSearch();
        QTEST(asked(), "requests");
        QCOMPARE(search()->text(), typed);
    }

    // Spaces, "&", "=" and "#" arrive as the one `key`.
    void theKeyArrivesWhole()
    {
        openSearch();
        search()->teacherSubmitted("a b&c=d#");
        settledSearch();
        const QUrlQuery q(f.requestsTo("teacher/home_search").last().toObject().value("rawQuery").toString());
        QCOMPARE(q.queryItems().size(), 1);
        QCOMPARE(q.queryItemValue("key", QUrl::FullyDecoded), "a b&c=d#");
    }

    // The found courses under their heading; the filter opens the tabs with the same text and results;
    // back keeps what was typed there.
    void thePagesShareTheSearch()
    {
        openSearch();
        typeInto("searchTeacherField", "Algebra");
        settledSearch();
        QVERIFY(shown(item("searchTeacherHeading")));
        const QStringList courses = shownNames(item("searchTeacherResults"), "searchTeacherCourse");
        QVERIFY(!courses.isEmpty());
        QVERIFY(shownItemsNamed(page(), "foundSubCourse").isEmpty());
        m_page.verifyNamedControls();
        m_page.shot("search-teacher");

        m_page.click(item("searchTeacherFilter"));
        QVERIFY(reached("searchAdvTeacherPage"));
        QCOMPARE(item("searchAdvTeacherField")->property("text").toString(), "Algebra");
        QCOMPARE(shownNames(item("searchAdvTeacherList0"), "searchTeacherCourse"), courses);
        m_page.verifyNamedControls();
        m_page.shot("search-teacher-adv-courses");
        m_page.click(item("searchAdvTeacherTab1"));
        m_page.settle();
        QVERIFY(!shownItemsNamed(item("searchAdvTeacherList1"), "foundSubCourse").isEmpty());
        m_page.shot("search-teacher-adv-subcourses");
        m_page.click(item("searchAdvTeacherTab2"));
        m_page.settle();
        QVERIFY(!shownItemsNamed(item("searchAdvTeacherList2"), "foundLecture").isEmpty());
        m_page.shot("search-teacher-adv-lectures");

        typeInto("searchAdvTeacherField", " 2024");
        settledSearch();
        m_page.click(item("searchAdvTeacherBack"));
        QVERIFY(reached("searchTeacherPage"));
        QCOMPARE(item("searchTeacherField")->property("text").toString(), "Algebra 2024");
    }

    // A reply without courses: the heading alone, and an empty first tab.
    void aReplyWithoutCourses()
    {
        openSearch();
        QVERIFY(f.script("teacher/home_search",
                         QJsonObject{{"success", true}, {"data", QJsonObject{{"lectures", QJsonArray()}}}}));
        search()->teacherSubmitted("x");
        settledSearch();
        QVERIFY(shown(item("searchTeacherHeading")));
        QVERIFY(shownItemsNamed(page(), "searchTeacherCourse").isEmpty());
        m_page.click(item("searchTeacherFilter"));
        QVERIFY(reached("searchAdvTeacherPage"));
        QCOMPARE(item("searchAdvTeacherList0")->property("count").toInt(), 0);
    }

    // Two searches overlapping, the first delayed: the second's results, and the overlay until it ends.
    void theLatestSearchWins()
    {
        openSearch();
        QVERIFY(f.server.script(QJsonObject{{"path", "teacher/home_search"}, {"own_reply", true}, {"delay_ms", 1500}}));
        search()->teacherSubmitted("Physics");
        QTRY_COMPARE(asked(), 1);
        search()->teacherSubmitted("Algebra");
        QTRY_COMPARE(asked(), 2);
        settledSearch();
        const QStringList second = shownNames(item("searchTeacherResults"), "searchTeacherCourse");
        QVERIFY(!second.isEmpty());
        for (const QString &name : second)
            QVERIFY2(name.contains("Algebra") || name.contains("الجبر"), qPrintable(name));
        // The first reply lands later and changes nothing, nor brings the overlay back.
        QTest::qWait(1600);
        m_page.settle();
        QCOMPARE(shownNames(item("searchTeacherResults"), "searchTeacherCourse"), second);
        QVERIFY(!Overlay::instance().loading());
    }

    // A tap on a result opens its page with its id, and the tree's loading flag goes up.
    void resultsOpenTheirPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("route");
        QTest::newRow("course") << 0 << "searchTeacherCourse" << QString(routes::detailsCourse);
        QTest::newRow("sub-course") << 1 << "foundSubCourse" << QString(routes::detailsSubCourse);
        QTest::newRow("lecture") << 2 << "foundLecture" << QString(routes::detailsLecture);
    }
    void resultsOpenTheirPages()
    {
        QFETCH(int, tab);
        QFETCH(QString, card);
        QFETCH(QString, route);
        openSearch();
        auto *tree = ControllerRegistry::instance().findOrNull<CourseTeacherController>();
        QVERIFY(tree);
        search()->teacherSubmitted("Algebra");
        settledSearch();
        m_page.click(item("searchTeacherFilter"));
        QVERIFY(reached("searchAdvTeacherPage"));
        m_page.click(item(QStringLiteral("searchAdvTeacherTab%1").arg(tab)));
        m_page.settle();
        const auto cards = shownItemsNamed(item(QStringLiteral("searchAdvTeacherList%1").arg(tab)), card);
        QVERIFY(!cards.isEmpty());
        const QVariantMap record = cards.first()->property(tab == 0 ? "course" : "record").toMap();
        tree->setIsLoading(false);
        m_page.click(cards.first());
        QTRY_COMPARE(Router::instance().current(), route);
        QCOMPARE(Router::instance().arguments().value("id").toLongLong(), record.value("id").toLongLong());
        QVERIFY(tree->isLoading());
    }
};

QTEST_MAIN(TestSearchTeacher)
#include "tst_searchteacher.moc"
