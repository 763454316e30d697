#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "student/home/HomeController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// The favourites and subscriptions pages, the added-to-cart bar and the
// other-university alert in a real window, against the stand-in.
class TestFavoritesPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    HomeController *home = nullptr;

    // The route is set before the page is shown, so that route and arguments are in place when the
    // page is created. A failed QVERIFY in here returns from open() only; the calling test carries
    // on.
    void open(const QString &route, const char *page, const QVariantMap &args = {})
    {
        QVERIFY(Router::instance().toNamed(route, args));
        QVERIFY(m_page.showPage({"Pexa.Student.Favorites", "Pexa.Student.Subscriptions"}, QByteArray(page) + " {}",
                                QSize(1280, 800)));
    }
    // A missing item counts as not shown, so !shown(name) holds both for an item that does not
    // exist and for one that is hidden. isVisible() also takes hidden parents into account.
    bool shown(const QString &name) const
    {
        QQuickItem *i = m_page.item(name);
        return i && i->isVisible();
    }
    // The tab bar is used without a null check, so call this only once the page is up. It sets the
    // index directly rather than by a click.
    void tab(const char *tabs, int index) { m_page.item(QLatin1String(tabs))->setProperty("currentIndex", index); }
    QJsonObject favourites(const QJsonObject &data) { return {{"success", true}, {"message", ""}, {"data", data}}; }
    // One course, no teachers, lectures nor sub-courses (`sub_courses` left out when asked).
    QJsonObject oneCourse(bool withSubCourses = true)
    {
        QJsonObject data{{"courses", QJsonArray{QJsonObject{{"id", 31},
                                                            {"name", QJsonObject{{"ar", "مقرر"}, {"en", "Course"}}},
                                                            {"in_cart", 0},
                                                            {"notes", QJsonArray()},
                                                            {"add_ons", QJsonArray()},
                                                            {"media", QJsonArray()}}}},
                         {"teachers", QJsonArray()},
                         {"lectures", QJsonArray()}};
        if (withSubCourses)
            data.insert("sub_courses", QJsonArray());
        return favourites(data);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        // The test keeps a plain pointer beside the registry's entry, to start loads itself and to
        // read the state behind the page.
        home = ControllerRegistry::instance().put(new HomeController);
        f.signIn(QStringLiteral("student-token-101"), 3);
    }
    void cleanup()
    {
        // The page goes first, in the reverse order of set-up, while the fixture it was opened on
        // still stands.
        m_page.reset();
        f.cleanup();
    }

    void everyFavouritesTabEmpty()
    {
        // All four lists are present but empty, which is a readable reply, unlike one that lacks
        // `sub_courses`.
        QVERIFY(f.script("favorites", favourites({{"courses", QJsonArray()},
                                                  {"sub_courses", QJsonArray()},
                                                  {"teachers", QJsonArray()},
                                                  {"lectures", QJsonArray()}})));
        open("/Favorites", "Favorites");
        QTRY_VERIFY(shown("favoriteEmpty0"));
        m_page.verifyNamedControls();
        m_page.shot("favorites_empty");
        for (int i : {1, 2}) {
            tab("favoriteTabs", i);
            // The message carries the index, so a failure tells which of the two tabs had no
            // placeholder.
            QTRY_VERIFY2(shown(QStringLiteral("favoriteEmpty%1").arg(i)), qPrintable(QString::number(i)));
        }
    }

    void filledFavouritesAndTheLastTeacherUnfollowed()
    {
        open("/Favorites", "Favorites");
        QTRY_VERIFY(shown("favoriteCourses"));
        QVERIFY(!shown("favoriteEmpty0"));
        m_page.verifyNamedControls();
        m_page.shot("favorites_courses");
        tab("favoriteTabs", 1);
        QTRY_VERIFY(shown("followButton"));
        QVERIFY(!shown("favoriteEmpty1"));
        // The placeholder that follows shows that this was the only teacher listed. The count
        // after it, 1, shows that one tap sent one request.
        m_page.click(m_page.item("followButton"));
        QTRY_VERIFY(shown("favoriteEmpty1"));
        QCOMPARE(f.requestsTo("teachers/follow/7").size(), 1);
    }

    // A reply without `sub_courses` cannot be read: it lists nothing of it.
    void aReplyWithoutSubCourses()
    {
        QVERIFY(f.script("favorites", oneCourse(false), 200, -1));
        open("/Favorites", "Favorites");
        // Waits until the page's own request has been recorded, so that the load started below is
        // the second one.
        QTRY_COMPARE(f.requestsTo("favorites").size(), 1);
        // A second load after the page's own: both answered, neither read.
        PEXA_AWAIT(home->getFavorites(true));
        // Being answered is not being loaded: a reply that could not be read must leave the flag
        // false and the list empty.
        QVERIFY(!home->isFavoritesLoaded());
        QVERIFY(home->favorite().courses.isEmpty());
        QVERIFY(!m_page.item("openCourse"));
    }

    // Each opening shows the placeholder until its own load has answered.
    void twoOpeningsEachWaitForTheirLoad()
    {
        for (int opening = 0; opening < 2; ++opening) {
            // The 700 ms delay leaves time to see the placeholder before the answer. With `times`
            // at 1, each round scripts an answer of its own.
            QVERIFY(f.server.script(
                QJsonObject{{"path", "favorites"}, {"body", oneCourse()}, {"delay_ms", 700}, {"times", 1}}));
            open("/Favorites", "Favorites");
            // The request log runs on over both rounds, so 1 is expected in the first and 2 in the
            // second.
            QTRY_COMPARE(f.requestsTo("favorites").size(), opening + 1);
            QVERIFY2(shown("favoritesLoading"), "opening " + QByteArray::number(opening));
            QVERIFY(!shown("favoriteCourses"));
            QTRY_VERIFY(!shown("favoritesLoading"));
            QVERIFY(shown("favoriteCourses"));
            // init() does not run between the rounds, so page and router are reset by hand. The
            // second opening then shows that data from the first load does not suppress the
            // placeholder.
            m_page.reset();
            Router::instance().reset();
        }
    }

    void subscriptionsOnlyTheLecturesTabEmpty()
    {
        open("/Subscriptions", "Subscriptions");
        QTRY_VERIFY(!shown("subscriptionsLoading"));
        m_page.verifyNamedControls();
        QTRY_VERIFY(m_page.itemWithText(m_lang == "en" ? "Calculus" : "التفاضل والتكامل"));
        m_page.shot("subscriptions_courses");
        for (int i = 0; i < 4; ++i) {
            tab("subscriptionTabs", i);
            const QString empty = QStringLiteral("subscriptionEmpty%1").arg(i);
            // For i = 0, 1 and 2 the placeholder must be hidden, for i = 3 it must show.
            QTRY_COMPARE(shown(empty), i == 3);
            QVERIFY(m_page.item(QStringLiteral("subscriptionList%1").arg(i)));
        }
        // A hidden placeholder alone could also mean a blank tab, so these lists must hold rows. A
        // missing `count` property would read as 0 and fail.
        QVERIFY(m_page.item("subscriptionList1")->property("count").toInt() > 0);
        QVERIFY(m_page.item("subscriptionList2")->property("count").toInt() > 0);
        m_page.shot("subscriptions_empty_lectures");
        // "Go To Courses" opens the course list, not the teachers.
        m_page.click(PageHarness::item(m_page.item("subscriptionEmpty3"), "noItemsButton"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::seeAll));
        QCOMPARE(Router::instance().arguments().value("isCourse").toBool(), true);
        QCOMPARE(Router::instance().arguments().value("isPackages").toBool(), false);
    }

    // The rows cross both values of the argument with both ways of going back, as arrow and
    // shortcut must land on the same route.
    void subscriptionsBackActions_data()
    {
        QTest::addColumn<bool>("backToHome");
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<QString>("landing");
        QTest::newRow("arrow, to home") << true << false << "/home";
        QTest::newRow("shortcut, to home") << true << true << "/home";
        QTest::newRow("arrow, pop") << false << false << "/Favorites";
        QTest::newRow("shortcut, pop") << false << true << "/Favorites";
    }
    void subscriptionsBackActions()
    {
        QFETCH(bool, backToHome);
        QFETCH(bool, byShortcut);
        QFETCH(QString, landing);
        // Puts a route beneath the subscriptions page, so that a pop has somewhere to land:
        // /Favorites, while `value` true leads to /home instead.
        QVERIFY(Router::instance().toNamed(routes::favorites));
        open("/Subscriptions", "Subscriptions", {{"value", backToHome}});
        QTRY_VERIFY(!shown("subscriptionsLoading"));
        if (byShortcut)
            m_page.press(Qt::Key_Left, Qt::AltModifier);
        else
            m_page.click(m_page.item("backArrow"));
        QTRY_COMPARE(Router::instance().current(), landing);
    }

    // The feedback bar and the alert over a filled favourites page.
    void feedbackBarAndAlert()
    {
        PEXA_SKIP_WITHOUT_SCREENSHOTS();
        open("/Favorites", "Favorites");
        QTRY_VERIFY(shown("favoriteCourses"));
        Overlay::instance().showAddToCartSnackBar(QUrl("qrc:/qt/qml/Pexa/Student/Home/AddToCartToast.qml"),
                                                  {{"itemId", 31},
                                                   {"itemType", 1},
                                                   {"name", m_lang == "ar" ? "التفاضل والتكامل" : "Calculus"},
                                                   {"showRemove", true}});
        QTRY_VERIFY(shown("addToCartToast"));
        m_page.shot("cart_feedback_bar");
        // The bar is dismissed first to keep it out of the alert's picture.
        Overlay::instance().dismissBar();
        // Here childSource is a string without the .qml ending, whereas the bar above takes a full
        // QUrl.
        Overlay::instance().openDialog(
            "WindowsDialog", {{"childSource", "qrc:/qt/qml/Pexa/Student/Home/AlertToAddCartBottomSheet"},
                              {"childProperties", QVariantMap{{"itemId", 41}, {"itemName", "Item"}, {"itemType", 1}}}});
        QTRY_VERIFY(shown("otherUniversityAlert"));
        m_page.verifyNamedControls();
        m_page.shot("cart_other_university_alert");
    }
};

// QTEST_MAIN supplies main(). The moc include below it is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(TestFavoritesPages)
#include "tst_favoritespages.moc"
