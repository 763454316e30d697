/*
 * Checks the shared SearchController from typed text to the shown result, with a test server that
 * records each request and can be given replies. The tests set the text or call the field
 * handlers, then read the recorded queries and the controller's result. Later tests follow the
 * search into its neighbours: the home row that opens the results page, and the subscriptions
 * controller that opens a found course and sets the flags telling where it came from.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "models/UserModels.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/search/SearchController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QUrlQuery>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
// Builds a successful reply with all four lists present, so a test passes only the ones it cares
// about and the others are empty arrays.
QJsonObject found(const QJsonArray &courses, const QJsonArray &teachers = {}, const QJsonArray &subCourses = {})
{
    return {{"success", true},
            {"data", QJsonObject{{"courses", courses},
                                 {"teachers", teachers},
                                 {"sub_courses", subCourses},
                                 {"lectures", QJsonArray()}}}};
}

QJsonObject course(int id)
{
    return {{"id", id},
            {"name", QJsonObject{{"en", "Course"}, {"ar", "دورة"}}},
            {"media", QJsonArray()},
            {"created_at", "2026-09-01 10:00:00"},
            {"updated_at", "2026-09-01 10:00:00"}};
}
} // namespace

// The shared search: when a request goes, what it carries, which reply is
// shown, the home row's flow and the origin flags of a found course.
class TestSearch : public QObject
{
    Q_OBJECT
    StandInFixture f;
    SearchController *search = nullptr;
    HomeController *home = nullptr;

    // The key the stand-in read from the last search to `path`.
    QString sentKey(const QString &path)
    {
        const QJsonArray sent = f.requestsTo(path);
        if (sent.isEmpty())
            return QStringLiteral("<none>");
        const QUrlQuery q(sent.last().toObject().value("rawQuery").toString());
        return q.queryItemValue("key", QUrl::FullyDecoded);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        QVERIFY(f.init());
        home = ControllerRegistry::instance().put(new HomeController);
        search = SearchController::ensure();
    }
    void cleanup() { f.cleanup(); }

    void oneRegisteredForEveryField()
    {
        // Neither a second ensure() nor the binding may replace the controller, or the fields
        // would search through different objects.
        QCOMPARE(SearchController::ensure(), search);
        SearchControllerBinding::dependencies();
        QCOMPARE(ControllerRegistry::instance().find<SearchController>(), search);
    }

    void typingSearchesFromTheThirdCharacter()
    {
        search->textEdited("a");
        search->textEdited("ab");
        // Polling cannot show that nothing was sent, so the test waits a fixed time in which a
        // wrong request would arrive.
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("home_search").size(), 0);
        search->textEdited("abc");
        // Waits for the request for "abc" before typing on, so that the two searches are counted
        // one by one.
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
        search->textEdited("abcd");
        QTRY_COMPARE(f.requestsTo("home_search").size(), 2);
        QCOMPARE(sentKey("home_search"), "abcd");
    }

    void submitSearchesAnyTextButAnEmptyOne()
    {
        search->submitted("");
        QTest::qWait(100);
        QCOMPARE(f.requestsTo("home_search").size(), 0);
        // Two characters are enough here, while typing needs three: a submit is held back only by
        // an empty text.
        search->submitted("ab");
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
    }

    void theKeyStaysOneValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("arabic") << QStringLiteral("رياضيات ١");
        // Sent unescaped, this key would split into key=a and a separate b=1. In the next row an
        // unescaped # would cut the query short.
        QTest::newRow("delimiters") << QStringLiteral("a&b=1");
        QTest::newRow("plus and hash") << QStringLiteral("c++ #2");
    }
    void theKeyStaysOneValue()
    {
        QFETCH(QString, key);
        constans().sectionData.id = 1;
        constans().unvData.id = 101;
        constans().subjectData.id = 102;
        search->setText(key);
        PEXA_AWAIT(search->getSearchResult());
        QCOMPARE(sentKey("home_search"), key);
        const QUrlQuery q(f.requestsTo("home_search").last().toObject().value("rawQuery").toString());
        // Four items are the key and the three ids set above. A key that broke apart at & would
        // add a fifth.
        QCOMPARE(q.queryItems().size(), 4);
        QCOMPARE(q.queryItemValue("third_category_id"), "102");
        QVERIFY(!q.hasQueryItem("b"));

        PEXA_AWAIT(search->getTeacherSearchResult());
        QCOMPARE(sentKey("teacher/home_search"), key);
        const QUrlQuery t(f.requestsTo("teacher/home_search").last().toObject().value("rawQuery").toString());
        // The teacher search carries the key alone, although the three ids are still set.
        QCOMPARE(t.queryItems().size(), 1);
    }

    void theStandInMatchesBothLanguages()
    {
        search->setText("Mathematics");
        PEXA_AWAIT(search->getSearchResult());
        QVERIFY(!search->result().courses.isEmpty());
        search->setText("رياضيات");
        PEXA_AWAIT(search->getSearchResult());
        QVERIFY(!search->result().courses.isEmpty());
        QVERIFY(search->hasResult());
    }

    // The scripted replies are used in order: the first search gets two courses after 600 ms, the
    // second gets course 3 at once. The newer search therefore ends first, and the older reply
    // comes in on top of its result.
    void aStaleReplyIsDropped()
    {
        // The first search's reply arrives after the second one's.
        QVERIFY(f.server.script(QJsonObject{
            {"path", "home_search"}, {"status", 200}, {"delay_ms", 600}, {"body", found({course(1), course(2)})}}));
        QVERIFY(f.script("home_search", found({course(3)})));
        search->setText("old");
        // The task is kept, not awaited, so that the second search starts while the first is still
        // open.
        auto first = search->getSearchResult();
        search->setText("new");
        PEXA_AWAIT(search->getSearchResult());
        QCOMPARE(search->result().courses.size(), 1);
        // The flag follows the newest search, so it is already off although the older one has not
        // been awaited.
        QVERIFY(!search->isLoading());
        // Lets the late reply arrive. If it were accepted, the list would grow to two courses and
        // start with id 1 instead of 3.
        PEXA_AWAIT(std::move(first));
        QCOMPARE(search->result().courses.size(), 1);
        QCOMPARE(search->result().courses.first().id.value_or(0), 3);
        QVERIFY(!search->isLoading());
    }

    void aRefusalLeavesTheResultEmpty()
    {
        QVERIFY(f.script("home_search", found({course(1)})));
        // A result has to be there first, so that the refusal is seen to remove it. The teacher
        // search below does the opposite and keeps its last one.
        PEXA_AWAIT(search->getSearchResult());
        QVERIFY(search->hasResult());
        QVERIFY(f.script("home_search", QJsonObject{{"success", false}, {"message", "no"}}));
        PEXA_AWAIT(search->getSearchResult());
        QVERIFY(!search->hasResult());
        QVERIFY(search->result().courses.isEmpty());
    }

    void subCoursesAloneAreNoResultOnTheListPage()
    {
        const QJsonObject sub{{"id", 9},
                              {"name", QJsonObject{{"en", "Part"}, {"ar", "جزء"}}},
                              {"created_at", "2026-09-01 10:00:00"},
                              {"updated_at", "2026-09-01 10:00:00"}};
        QVERIFY(f.script("home_search", found({}, {}, {sub})));
        PEXA_AWAIT(search->getSearchResult());
        // The list page tests courses and teachers; the tabs show what there is.
        QVERIFY(search->hasResult());
        QVERIFY(search->result().courses.isEmpty() && search->result().teachers.isEmpty());
        QCOMPARE(search->result().subCourses.size(), 1);
    }

    void theTeacherSearchKeepsItsLastResult()
    {
        f.signIn(QStringLiteral("teacher-token-201"), 2);
        search->setText("Algebra (Grade 12) 2024");
        PEXA_AWAIT(search->getTeacherSearchResult());
        // The list is optional, and value_or() makes a missing one count as 0, so a lost result
        // fails the check instead of being read.
        QCOMPARE(search->teacherResult().courses.value_or(QList<models::teacher::Courses>()).size(), 1);
        QVERIFY(f.script("teacher/home_search", QJsonObject{{"success", false}, {"message", "no"}}));
        PEXA_AWAIT(search->getTeacherSearchResult());
        QCOMPARE(search->teacherResult().courses.value_or(QList<models::teacher::Courses>()).size(), 1);
        QVERIFY(!Overlay::instance().loading());
    }

    // The home row: a submit opens the results and drops the row at once; an
    // empty one only drops it; the button searches whatever the text and fades.
    void theHomeRow()
    {
        // The fade is timed by this clock, so the test ends it with advance() and does not have to
        // wait in real time.
        ScopedManualClock clock;
        home->onSearchButton();
        QVERIFY(home->showSearchBar());

        search->setText("");
        search->searchFromPanel(true);
        QVERIFY(!home->showSearchBar());
        QCOMPARE(Router::instance().current(), QString());

        home->onSearchButton();
        search->setText("Physics");
        search->searchFromPanel(true);
        QVERIFY(!home->showSearchBar());
        QCOMPARE(Router::instance().current(), QString(routes::search));
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
        QCOMPARE(search->text(), "Physics");

        Router::instance().back();
        home->onSearchButton();
        search->setText("");
        // With false the empty text is searched as well, which makes the second request, and the
        // row fades instead of going at once.
        search->searchFromPanel(false);
        QTRY_COMPARE(f.requestsTo("home_search").size(), 2);
        QCOMPARE(Router::instance().current(), QString(routes::search));
        QVERIFY(home->showSearchBar()); // fading
        clock.advance(HomeController::kPanelAnimation);
        QVERIFY(!home->showSearchBar());
    }

    void theOriginFlagsOfAFoundCourse_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("searchPur");
        QTest::addColumn<bool>("searchPage");
        QTest::addColumn<bool>("subscription");
        // Modes 0 and 2 both set the searchPur flag, and 2 adds the subscription one; mode 1 sets
        // only searchPage.
        QTest::newRow("search page") << 0 << true << false << false;
        QTest::newRow("advanced search") << 1 << false << true << false;
        QTest::newRow("subscriptions") << 2 << true << false << true;
    }
    void theOriginFlagsOfAFoundCourse()
    {
        QFETCH(int, mode);
        QFETCH(bool, searchPur);
        QFETCH(bool, searchPage);
        QFETCH(bool, subscription);
        auto *course = ControllerRegistry::instance().put(new CourseController);
        SubscriptionsControllerBinding::dependencies();
        auto *subs = ControllerRegistry::instance().find<SubscriptionsController>();
        // Set beforehand so that the later check shows the opening clears it, not that it was
        // never on.
        constans().setFromHome(true);
        subs->openSearchCourse({{"id", 42}, {"is_locked", 0}}, mode);
        QCOMPARE(constans().fromSearchPur(), searchPur);
        QCOMPARE(constans().fromSearchPage(), searchPage);
        QCOMPARE(constans().fromSubscription(), subscription);
        QVERIFY(!constans().fromHome());
        QCOMPARE(constans().currentCourseId(), 42);
        QCOMPARE(Router::instance().current(), QString(routes::courseDetails));
        // Read straight after the call, before a reply can be handled, so it shows that opening
        // the course has started its load.
        QVERIFY(course->isLoading());
    }

    void aLockedCourseDoesNotOpen_data()
    {
        QTest::addColumn<QVariantMap>("flags");
        QTest::newRow("locked") << QVariantMap{{"is_locked", 1}};
        QTest::newRow("blocked") << QVariantMap{{"is_blocked", 1}};
    }
    void aLockedCourseDoesNotOpen()
    {
        QFETCH(QVariantMap, flags);
        SubscriptionsControllerBinding::dependencies();
        auto *subs = ControllerRegistry::instance().find<SubscriptionsController>();
        // Each row carries just one of the two flags, so either alone must stop the course. The id
        // lets the last check see that 7 never became the current course.
        flags.insert("id", 7);
        subs->openSearchCourse(flags, 0);
        QVERIFY(Router::instance().current() != QString(routes::courseDetails));
        QVERIFY(constans().currentCourseId() != 7);
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
