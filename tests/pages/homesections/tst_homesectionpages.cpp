#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"
#include "student/search/SearchController.h"
#include "student/subscriptions/SubscriptionsController.h"

#include <QQuickItem>
#include <QtTest>

using namespace std::chrono_literals;

// The home's top sections, the level panel, the see-all lists and the search
// pages in a real window, in the language of PEXA_TEST_LANG, against the stand-in.
class TestHomeSectionPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    HomeController *home() { return ControllerRegistry::instance().find<HomeController>(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }

    void init()
    {
        QVERIFY(f.init());
        m_lang = PageHarness::lang();
        LanguageStore::instance().setLang(m_lang);
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
        ControllerRegistry::instance().put(new CourseController);
    }

    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    void homeSections()
    {
        constans().setIsLive(true);
        f.signIn(QStringLiteral("student-token-101"), 3);
        QVERIFY(f.server.script(QJsonObject{
            {"path", "home"}, {"delay_ms", 1200}, {"body", QJsonObject{{"success", false}, {"message", ""}}}}));
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        QTRY_VERIFY(!home()->isSectionsLoading());
        QVERIFY(home()->isLoading());
        QVERIFY(m_page.item(QStringLiteral("adsLoading"))->isVisible());
        QVERIFY(m_page.item(QStringLiteral("subscriptionsLoading"))->isVisible());
        // The stories' placeholder: ten shimmering entries, each a picture over a name bar.
        QQuickItem *stories = m_page.item(QStringLiteral("storiesLoading"));
        QVERIFY(stories && stories->isVisible());
        int pictures = 0;
        std::function<void(QQuickItem *)> count = [&](QQuickItem *i) {
            pictures += i->objectName() == QLatin1String("storyLoadingPicture");
            for (QQuickItem *c : i->childItems())
                count(c);
        };
        count(stories);
        QCOMPARE(pictures, 10);
        QVERIFY(!m_page.item(QStringLiteral("billingStatus"))->isVisible());
        m_page.shot(QStringLiteral("home-sections-loading"));

        QTRY_VERIFY_WITH_TIMEOUT(!home()->isLoading(), 20000);
        QVERIFY(QMetaObject::invokeMethod(PageHarness::object(m_page.root(), QStringLiteral("homeLoads")), "refresh"));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("adSwiper"))->isVisible(), 20000);
        QVERIFY(m_page.item(QStringLiteral("billingStatus"))->isVisible());
        QVERIFY(!m_page.item(QStringLiteral("adsDivider"))->isVisible());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("home-sections-loaded"));
        // The feed's end: the teacher boxes at their own height, the follow buttons inside.
        QQuickItem *feed = m_page.item(QStringLiteral("homeFeed"));
        feed->setProperty("contentY", qMax(0.0, feed->property("contentHeight").toReal() - feed->height()));
        QQuickItem *row = m_page.item(QStringLiteral("teacherRow"));
        QVERIFY(row->height() > 0);
        QVERIFY(PageHarness::item(row, QStringLiteral("teacherBoxFollow"))->isVisible());
        m_page.shot(QStringLiteral("home-sections-teachers"));
        // The carousel plays only where it is seen: scrolled out of sight it stands still.
        QObject *adTimer = PageHarness::object(m_page.root(), QStringLiteral("adTimer"));
        QVERIFY(adTimer);
        QVERIFY(!adTimer->property("running").toBool());
        feed->setProperty("contentY", 0);
        QVERIFY(adTimer->property("running").toBool());

        // The live version's line is a tappable area (its tab rule is table-tested).
        QVERIFY(m_page.item(QStringLiteral("billingLine"))->isEnabled());

        // The panel with the subjects, then the search row in its place.
        home()->onSubjectBox();
        QTRY_VERIFY(m_page.item(QStringLiteral("levelPanel"))->isVisible());
        m_page.shot(QStringLiteral("home-sections-panel-subjects"));
        home()->onSearchButton();
        QTRY_VERIFY(m_page.item(QStringLiteral("levelSearchRow")) != nullptr);
        m_page.shot(QStringLiteral("home-sections-panel-search"));
    }

    // The home's search row: a click in the field edits it (the row stays), the magnifier
    // or Enter searches the typed text and opens the search page with it, and the row
    // opens empty again.
    void homeSearchRow_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("magnifier") << false;
        QTest::newRow("enter") << true;
    }
    void homeSearchRow()
    {
        QFETCH(bool, byEnter);
        f.signIn(QStringLiteral("student-token-101"), 3);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isSectionsLoading() && !home()->isLoading(), 20000);
        // The level bar scrolled into the window.
        QQuickItem *feed = m_page.item(QStringLiteral("homeFeed"));
        auto *content = feed->property("contentItem").value<QQuickItem *>();
        const qreal barY = m_page.item(QStringLiteral("levelBar"))->mapToItem(content, QPointF()).y();
        feed->setProperty("contentY", qMax(0.0, barY - 40));
        m_page.settle();
        // A slow student: each click or key comes just before the auto-close.
        ScopedManualClock clock;
        m_page.click(m_page.item(QStringLiteral("searchButton")));
        QTRY_VERIFY(m_page.item(QStringLiteral("panelSearchField")));
        m_page.settle();
        QQuickItem *field = m_page.item(QStringLiteral("panelSearchField"));
        clock.advance(HomeController::kPanelAutoClose - 1s);
        m_page.click(field);
        m_page.settle();
        clock.advance(HomeController::kPanelAutoClose - 1s);
        QVERIFY(home()->showSearchBar());
        QVERIFY(m_page.item(QStringLiteral("levelPanel"))->isVisible());
        QVERIFY(field->hasActiveFocus());
        m_page.type(QStringLiteral("phys"));
        QCOMPARE(field->property("text").toString(), QString("phys"));
        clock.advance(HomeController::kPanelAutoClose - 1s);
        QVERIFY(home()->showSearchBar());
        m_page.shot(QStringLiteral("home-search-row-typed"));
        if (byEnter)
            m_page.press(Qt::Key_Return);
        else
            m_page.click(m_page.item(QStringLiteral("panelSearchButton")));
        QTRY_COMPARE(Router::instance().current(), QString(routes::search));
        QTRY_COMPARE(f.requestsTo("home_search").size(), 1);
        QVERIFY(f.requestsTo("home_search").at(0).toObject().value("query").toString().contains("key=phys"));
        // The search page's field shows what was searched.
        QCOMPARE(SearchController::ensure()->text(), QString("phys"));
        clock.advance(HomeController::kPanelAnimation);
        // Back on the home, the row opens empty.
        QVERIFY(Router::instance().back());
        QTRY_VERIFY(!home()->showSearchBar());
        m_page.click(m_page.item(QStringLiteral("searchButton")));
        QTRY_VERIFY(m_page.item(QStringLiteral("panelSearchField")));
        QCOMPARE(m_page.item(QStringLiteral("panelSearchField"))->property("text").toString(), QString());
    }

    void seeAll_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("shot");
        // The back arrow of the list's own bar: the plain one, or the teachers' bar with its crumbs.
        QTest::addColumn<QString>("back");
        QTest::newRow("courses") << QVariantMap{{"title", "Courses"}, {"isCourse", true}, {"isPackages", false}}
                                 << "home-sections-seeall-courses"
                                 << "seeAllBack";
        QTest::newRow("packages") << QVariantMap{{"title", "Packages"}, {"isCourse", false}, {"isPackages", true}}
                                  << "home-sections-seeall-packages"
                                  << "seeAllBack";
        QTest::newRow("teachers") << QVariantMap{{"title", "Teachers"}} << "home-sections-seeall-teachers"
                                  << "backArrow";
    }
    void seeAll()
    {
        QFETCH(QVariantMap, args);
        QFETCH(QString, shot);
        QFETCH(QString, back);
        PEXA_AWAIT(home()->getSections());
        QVERIFY(Router::instance().toNamed(routes::seeAll, args));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/seeall/SeeAll.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("seeAllGrid"))->property("count").toInt() > 0, 20000);
        QQuickItem *arrow = m_page.item(back);
        QVERIFY(arrow && arrow->isVisible());
        // The grid starts under the bar.
        QVERIFY(PageHarness::sceneRect(m_page.item(QStringLiteral("seeAllGrid"))).top()
                >= PageHarness::sceneRect(arrow).bottom());
        // The grid's header (the subject strip) and its footer are built.
        QVERIFY(m_page.item(QStringLiteral("seeAllSubjects")));
        QVERIFY(m_page.item(QStringLiteral("seeAllMore")));
        m_page.verifyNamedControls();
        m_page.shot(shot);
    }

    // Rebuilt under the settings page (a language switch there), the see-all page keeps
    // its own kind, title and subject strip, not the top page's arguments.
    void seeAllRebuiltUnderSettings()
    {
        PEXA_AWAIT(home()->getSections());
        QVERIFY(Router::instance().toNamed(routes::seeAll,
                                           {{"title", "Courses"}, {"isCourse", true}, {"isPackages", false}}));
        QVERIFY(Router::instance().toNamed(routes::setting));
        LanguageStore::instance().setLang(m_lang == QLatin1String("en") ? QStringLiteral("ar") : QStringLiteral("en"));
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setBuildingIndex(0);
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/seeall/SeeAll.qml"))));
        Router::instance().setBuildingIndex(-1);
        QQuickItem *page = m_page.item(QStringLiteral("seeAllPage"));
        QTRY_VERIFY(page->property("started").toBool()); // its list asked for under the settings page
        QVERIFY(Router::instance().back());              // the settings page closes
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("seeAllGrid"))->property("count").toInt() > 0, 20000);
        QVERIFY(m_page.item(QStringLiteral("homeCourseWidget")));
        QCOMPARE(page->property("title").toString(), translate("Courses"));
        QVERIFY(m_page.item(QStringLiteral("seeAllBack"))->isVisible()); // the courses' bar, not the teachers'
        QVERIFY(m_page.item(QStringLiteral("seeAllSubjects")));
        QCOMPARE(m_page.item(QStringLiteral("subjectStrip"))->height() > 0, home()->panelSubjects().size() > 1);
    }

    // The teacher list's box: the follow button is its own tap, the rest opens the profile.
    void seeAllTeacherBox()
    {
        f.signIn(QStringLiteral("student-token-101"), 3);
        PEXA_AWAIT(home()->getSections());
        QVERIFY(Router::instance().toNamed(routes::seeAll, {{"title", "Teachers"}}));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/seeall/SeeAll.qml"))));
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("seeAllGrid"))->property("count").toInt() > 0, 20000);
        // The grid makes its delegates on its next layouts, after its count is
        // known, and keeps some below its view: a box that stands on screen.
        const QRectF window(QPointF(0, 0), m_page.view()->size());
        QQuickItem *box = nullptr;
        const auto boxOnScreen = [&] {
            box = nullptr;
            // Delegates are visual children only.
            const std::function<void(QQuickItem *)> look = [&](QQuickItem *i) {
                if (!box && i->objectName() == QLatin1String("homeTeacherBox") && i->isVisible()
                    && window.contains(PageHarness::sceneRect(i)))
                    box = i;
                for (QQuickItem *c : i->childItems())
                    look(c);
            };
            look(m_page.item(QStringLiteral("seeAllGrid")));
            return box != nullptr;
        };
        QRectF last;
        const auto standsOnScreen = [&] {
            const QRectF before = last;
            last = boxOnScreen() ? PageHarness::sceneRect(box) : QRectF();
            return box && last == before;
        };
        // On a loaded machine the list's slide back can skip frames long enough to look still.
        QQuickItem *grid = m_page.item(QStringLiteral("seeAllGrid"));
        QTRY_VERIFY_WITH_TIMEOUT(!grid->property("restoring").toBool() && standsOnScreen(), 20000);
        const qint64 id = box->property("teacherId").toLongLong();
        QVERIFY(id != 0);
        const bool before = box->property("following").toBool();
        const QString path = QStringLiteral("teachers/follow/%1").arg(id);
        m_page.click(PageHarness::item(box, QStringLiteral("teacherBoxFollow")));
        QTRY_COMPARE(box->property("following").toBool(), !before);
        QCOMPARE(f.requestsTo(path).size(), 1);
        QCOMPARE(Router::instance().current(), QString(routes::seeAll));

        // A follow changes the box in place: it stays where it was.
        QCOMPARE(PageHarness::sceneRect(box), last);
        m_page.click(box);
        QCOMPARE(Router::instance().current(), QString(routes::teacherDetails));
        QCOMPARE(Router::instance().arguments().value("id").toLongLong(), id);
        QCOMPARE(Router::instance().arguments().value("prePage").toString(), translate(QStringLiteral("Teachers")));
        QCOMPARE(f.requestsTo(path).size(), 1);
    }

    void searchPages()
    {
        SearchController *search = SearchController::ensure();
        SubscriptionsControllerBinding::dependencies();
        search->setText(m_lang == QLatin1String("en") ? QStringLiteral("Math") : QStringLiteral("رياضيات"));
        PEXA_AWAIT(search->getSearchResult());
        QVERIFY(Router::instance().toNamed(routes::search));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Search/Search.qml"))));
        QTRY_VERIFY(m_page.item(QStringLiteral("searchResults"))->isVisible());
        // The found courses' cards show their rows' roles.
        QTRY_VERIFY(m_page.item(QStringLiteral("searchCourse")));
        QVERIFY(!m_page.item(QStringLiteral("searchCourse"))->property("text").toString().isEmpty());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("search"));

        QVERIFY(Router::instance().toNamed(routes::searchAdv));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Search/SearchAdv.qml"))));
        QTRY_VERIFY(m_page.item(QStringLiteral("searchAdvTabs"))->isVisible());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("search-adv"));
    }
};

QTEST_MAIN(TestHomeSectionPages)
#include "tst_homesectionpages.moc"
