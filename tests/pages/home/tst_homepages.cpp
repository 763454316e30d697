/*
 * Drives the level selection, the student home and its drawer through clicks, then checks what
 * shows, where the router goes and which requests reached the server. The server is started once
 * for the run, while the fixture, the language and three new controllers are set up before each
 * test and data row. A test first sets what the page depends on (stored choices, sign-in, flags,
 * scripted answers), then the route, and only then shows the page. Results that come through the
 * event loop, such as loads and the drawer's slide, are awaited with the QTRY macros; plain
 * QVERIFY is for what must already hold.
 */
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/DrawerRules.h"
#include "account/InitialSettingsState.h"
#include "account/MyDrawerController.h"
#include "account/ProfileController.h"
#include "core/router/RouteNames.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/utils/WindowManager.h"
#include "core/widgets/shared/EngineSetup.h"
#include "student/home/HomeController.h"

#include <QDirIterator>
#include <QQuickItem>
#include <QtTest>

// The level selection, the student home and its drawer in a real window, in
// the language of PEXA_TEST_LANG, against the stand-in.
class TestHomePages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    // A failed QVERIFY returns from this helper only, not from the test that called it, so the
    // caller still has to check what it needs from the page.
    void show(const char *host)
    {
        QVERIFY(m_page.show(QUrl::fromLocalFile(QString::fromUtf8(host)), QSize(1280, 768)));
    }

    QStringList visibleEntries()
    {
        QStringList out;
        QQuickItem *flow = m_page.item(QStringLiteral("drawerEntries"));
        if (!flow)
            return {QStringLiteral("no drawer")};
        for (QQuickItem *child : flow->childItems())
            if (child->objectName().startsWith(QLatin1String("entry_")) && child->isVisible())
                out << child->objectName().mid(6);
        return out;
    }

    // Finds the drawer as an object first and then searches its contentItem, as a popup is not
    // itself an item in the page's tree. Gives null while the drawer, its content or the named
    // item is not there, so wait for the item once before using the result unchecked.
    QQuickItem *drawerItem(const QString &name)
    {
        QObject *drawer = PageHarness::object(m_page.root(), QStringLiteral("homeDrawer"));
        auto *content = drawer ? drawer->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? PageHarness::item(content, name) : nullptr;
    }

    // How often each picture was asked for since the test began.
    QMap<QString, int> pictureRequests()
    {
        // operator[] starts a new path at 0, so the first request makes it 1. A path that was not
        // asked for has no entry at all, and value() then gives 0.
        QMap<QString, int> counts;
        for (const auto &r : f.server.requests())
            if (const QString path = r.toObject().value("path").toString(); path.startsWith(QLatin1String("pictures/")))
                ++counts[path];
        return counts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }

    // Runs before each data row too. The tests fetch these controllers again with find(), so they
    // must be registered before a page is shown.
    void init()
    {
        QVERIFY(f.init());
        m_lang = PageHarness::lang();
        LanguageStore::instance().setLang(m_lang);
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new MyDrawerController);
        ControllerRegistry::instance().put(new ProfileController);
    }

    // The page goes first, so that it is no longer showing when the fixture cleans up beneath it.
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    // "step" is where the selection starts and "cards" is how many choices it must offer there.
    void levels_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("cards");
        QTest::newRow("step 0") << 0 << 2;
        QTest::newRow("step 2") << 2 << 3;
    }

    void levels()
    {
        QFETCH(int, step);
        QFETCH(int, cards);
        // Step 2 comes after two choices, so the section and the university are stored as if
        // already picked. Step 0 needs nothing stored.
        if (step == 2) {
            f.storage().saveToDisk("sectionData", R"({"title":{"ar":"الجامعة","en":"University"},"id":1})");
            f.storage().saveToDisk("unvData",
                                   R"({"title":{"ar":"كلية الهندسة","en":"College of Engineering"},"id":101})");
        }
        // The starting step travels as the route's "value" argument, so the route has to be set
        // before the page is built; currentStep() below confirms that it arrived.
        QVERIFY(Router::instance().offAllNamed(routes::initialSettings, {{"value", step}}));
        show(PEXA_LEVELS_HOST);
        auto *state = qobject_cast<InitialSettingsState *>(
            PageHarness::object(m_page.root(), QStringLiteral("initialSettingsState")));
        QVERIFY(state);
        // loading() alone could also be false before a load has begun, so the items must be there
        // as well.
        QTRY_VERIFY(!state->loading() && !state->items().isEmpty());
        QCOMPARE(state->currentStep(), step);
        // One child item is not a card and is taken off: on step 0, three children make the
        // expected 2 cards.
        QTRY_COMPARE(m_page.item(QStringLiteral("levelCards"))->childItems().size() - 1, cards);
        QCOMPARE(m_page.item(QStringLiteral("welcomeTitle"))->property("text").toString(),
                 translate("Welcome To PEXA"));
        QVERIFY(m_page.item(QStringLiteral("loginRegisterButton"))->isVisible());
        // The first step has nothing to go back to, so the button shows on step 2 but not on step
        // 0.
        QCOMPARE(m_page.item(QStringLiteral("backButton"))->isVisible(), step > 0);
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("initial-settings-step%1").arg(step));

        // A tap on the first card picks it.
        m_page.click(m_page.item(QStringLiteral("levelCard0")));
        // Picking on step 0 only moves the selection on to step 1, on the same page; picking on
        // step 2 ends it and the router goes to the home.
        if (step == 0)
            QTRY_COMPARE(state->currentStep(), 1);
        else
            QTRY_COMPARE(Router::instance().current(), QString(routes::home));
    }

    // A visitor's home: the drawer opens with the visitor's entries and the login button.
    void visitorDrawer()
    {
        constans().setIsLive(true);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        QVERIFY(m_page.item(QStringLiteral("homeFeed"))->isVisible());
        QVERIFY(!m_page.item(QStringLiteral("noData"))->isVisible());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("home"));

        m_page.click(m_page.item(QStringLiteral("logo")));
        // Either item proves that the drawer and its content exist, so the lookup of homeDrawer on
        // the next line cannot give null.
        QTRY_VERIFY(drawerItem(QStringLiteral("drawerPage")) || drawerItem(QStringLiteral("drawerEntries")));
        QObject *drawer = PageHarness::object(m_page.root(), QStringLiteral("homeDrawer"));
        // position runs from 0.0 (closed) to 1.0 (fully open). Waiting for the end keeps the later
        // click from aiming at an entry that is still sliding.
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        QTRY_VERIFY(drawerItem(QStringLiteral("drawerLogin"))->isVisible());
        QVERIFY(!drawerItem(QStringLiteral("drawerStatus"))->isVisible());
        QVERIFY(!drawerItem(QStringLiteral("coinsBadge"))->isVisible());
        QVERIFY(!drawerItem(QStringLiteral("editProfile"))->isVisible());
        // Taken in child order, so the comparison checks the order as well as the content.
        // Visibility is not looked at: a hidden entry would count too. mid(6) drops "entry_",
        // which turns "entry_/setting" into "/setting".
        QStringList entries;
        for (QQuickItem *child : drawerItem(QStringLiteral("drawerEntries"))->childItems())
            if (child->objectName().startsWith(QLatin1String("entry_")))
                entries << child->objectName().mid(6);
        QCOMPARE(entries, (QStringList{"/ContactUs", "/setting", "/HelpCenter"}));
        m_page.shot(QStringLiteral("drawer-visitor"));

        // An entry opens its page and closes the drawer.
        m_page.click(drawerItem(QStringLiteral("entry_/setting")));
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/setting"));
        QTRY_COMPARE(drawer->property("position").toDouble(), 0.0);
    }

    // The start: the profile (signed in) or the guest token (new visitor), the tree and the payload.
    void homeStart_data()
    {
        // An empty token stands for the visitor. The two rows mirror each other: what one must
        // send at the start, guest/create or user/my_profile_short, the other must not.
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("notSent");
        QTest::newRow("new visitor") << "" << QStringList{"guest/create", "sections", "home"}
                                     << QStringList{"user/my_profile_short"};
        QTest::newRow("signed-in student")
            << "student-token-101" << QStringList{"user/my_profile_short", "sections", "home"}
            << QStringList{"guest/create"};
    }

    void homeStart()
    {
        QFETCH(QString, token);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, notSent);
        // Signing in comes before the route and the page, as the start chooses between profile and
        // guest token by it.
        if (!token.isEmpty())
            f.signIn(token, 3);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        auto *home = ControllerRegistry::instance().find<HomeController>();
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading() && !home->isSectionsLoading(), 20000);
        QTRY_VERIFY(m_page.item(QStringLiteral("courseRow"))->property("count").toInt() > 0);
        // paths takes every logged request, withToken only those that count as this row's own. For
        // the visitor the two lists are equal; for the student withToken keeps just the requests
        // with "Bearer student-token-101", so a guest/create left in the log by the visitor's row
        // does not fail the notSent check.
        QStringList paths, withToken;
        for (const auto &r : f.server.requests()) {
            const QJsonObject request = r.toObject();
            paths << request.value("path").toString();
            // A signed-in user's requests carry the token (leftovers of an earlier row do not).
            if (token.isEmpty() || StandInFixture::header(request, "Authorization") == "Bearer " + token)
                withToken << request.value("path").toString();
        }
        for (const QString &path : sent)
            QVERIFY2(paths.contains(path), qPrintable(paths.join(u' ')));
        for (const QString &path : notSent)
            QVERIFY2(!withToken.contains(path), qPrintable(withToken.join(u' ')));
    }

    // While the payload loads the sections show their placeholders and the notes store button is absent.
    void homeLoadingAndLoaded()
    {
        constans().setIsLive(true);
        // The delay holds the home payload back for 1.5 s, which is the time the placeholder
        // checks and the picture below have. The answer itself reports no success, so no content
        // comes with it.
        QVERIFY(f.server.script(QJsonObject{{"path", "home"},
                                            {"delay_ms", 1500},
                                            {"times", -1},
                                            {"body", QJsonObject{{"success", false}, {"message", ""}}}}));
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        auto *home = ControllerRegistry::instance().find<HomeController>();
        // The sections come from a request of their own and can be ready while the payload is
        // still on its way; this is the state the checks below need.
        QTRY_VERIFY(!home->isSectionsLoading());
        QVERIFY(home->isLoading());
        QVERIFY(m_page.item(QStringLiteral("courseLoading"))->isVisible());
        QVERIFY(m_page.item(QStringLiteral("teachersLoading"))->isVisible());
        QVERIFY(m_page.item(QStringLiteral("homeCouponsLoading"))->isVisible());
        QVERIFY(!m_page.item(QStringLiteral("notesStoreButton"))->isVisible());
        m_page.shot(QStringLiteral("home-loading"));

        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 20000);
        // The pull to refresh loads again, now with the stand-in's payload.
        QVERIFY(f.server.reset());
        QVERIFY(QMetaObject::invokeMethod(PageHarness::object(m_page.root(), QStringLiteral("homeLoads")), "refresh"));
        // The courses are awaited before isLoading(), which could still be false from the first
        // load just after the refresh was called.
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("courseRow"))->property("count").toInt() > 0, 20000);
        QTRY_VERIFY(!home->isLoading());
        QVERIFY(m_page.item(QStringLiteral("coursesBlock"))->isVisible());
        QVERIFY(m_page.item(QStringLiteral("notesStoreButton"))->isVisible());
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("home-loaded"));
    }

    // Pictures load once per address: the package countdown's ticks, a reload of
    // the home and the home made anew take them from the cache; a picture the
    // server failed is not kept and is asked for again.
    void picturesLoadOncePerAddress()
    {
        // An empty disk cache (its folders stay): what shows now is fetched now.
        for (QDirIterator it(imageCacheFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            QFile::remove(it.next());
        const QString failed = QStringLiteral("pictures/teacher/201.png");
        // Set before the page is shown, so that the first request for this picture is the one that
        // fails.
        QVERIFY(f.script(failed, QJsonObject{}, 500));
        // From here to the end of the test time moves only through advance(), so the countdown
        // ticks when the loop below says so.
        ScopedManualClock clock;
        constans().setIsLive(true);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        auto *home = ControllerRegistry::instance().find<HomeController>();
        // Called twice, and the second call builds the page anew. settle() comes last so that
        // pictures asked for by the finished layout are counted too. A failed check returns from
        // the lambda only.
        const auto showHome = [&] {
            QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
            QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("courseRow"))->property("count").toInt() > 0, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 20000);
            m_page.settle();
        };
        showHome();
        // One failed request and no immediate retry: the second request may come only with the
        // reload or the new page.
        QVERIFY(pictureRequests().value(failed) == 1);
        // Ten single seconds with the events handled after each, so that the bindings run for
        // separate ticks; one jump of ten seconds could pass as a single update.
        for (int i = 0; i < 10; ++i) {
            clock.advance(std::chrono::seconds(1));
            QCoreApplication::processEvents();
        }
        // The count is taken before the refresh, and a larger one proves that the new request went
        // out. Waiting for isLoading() alone could end before the reload had started.
        const auto loads = f.requestsTo(QStringLiteral("home")).size();
        QVERIFY(QMetaObject::invokeMethod(PageHarness::object(m_page.root(), QStringLiteral("homeLoads")), "refresh"));
        QTRY_VERIFY_WITH_TIMEOUT(f.requestsTo(QStringLiteral("home")).size() > loads, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 20000);
        m_page.settle();
        showHome();
        const auto counts = pictureRequests();
        // Guards the loop below, which would pass without checking anything if no pictures had
        // been requested.
        QVERIFY(counts.size() > 5);
        // The failed picture is expected twice, once for the error and once for the load that
        // worked. A 2 for another path means the cache was missed; a 1 for the failed path means
        // its error was kept.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(it.value() == (it.key() == failed ? 2 : 1),
                     qPrintable(it.key() + QStringLiteral(" requested %1 times").arg(it.value())));
        // Every picture shows, the ones read from the disk cache too.
        QStringList notShown;
        // A std::function, because the lambda has to call itself by name. It follows childItems(),
        // which also holds the delegates made by views, and skips images whose source is not http,
        // as they do not come from the server.
        const std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->inherits("QQuickImage") && i->property("source").toUrl().scheme().startsWith(QLatin1String("http"))
                && i->property("status").toInt() != 1 /* Image.Ready */)
                notShown << i->property("source").toString();
            for (QQuickItem *c : i->childItems())
                walk(c);
        };
        walk(m_page.view()->contentItem());
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown.join(QLatin1Char(' '))));
    }

    // A signed-in student's drawer: name, phone, status and the account entries.
    void studentDrawer()
    {
        constans().setIsLive(true);
        f.signIn(QStringLiteral("student-token-101"), 3);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        auto *account = ControllerRegistry::instance().find<MyDrawerController>();
        // The id is there only once the profile has been answered. Opening the drawer earlier
        // could show it without the student's data.
        QTRY_VERIFY_WITH_TIMEOUT(account->shortProfile().id.has_value(), 20000);
        m_page.click(m_page.item(QStringLiteral("logo")));
        QObject *drawer = PageHarness::object(m_page.root(), QStringLiteral("homeDrawer"));
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        QVERIFY(!drawerItem(QStringLiteral("drawerLogin"))->isVisible());
        QVERIFY(drawerItem(QStringLiteral("drawerName"))->isVisible());
        QVERIFY(drawerItem(QStringLiteral("drawerStatus"))->isVisible());
        QVERIFY(drawerItem(QStringLiteral("coinsBadge"))->isVisible());
        QVERIFY(drawerItem(QStringLiteral("editProfile"))->isVisible());
        QVERIFY(drawerItem(QStringLiteral("drawerPicture"))->isVisible());
        QStringList entries;
        for (QQuickItem *child : drawerItem(QStringLiteral("drawerEntries"))->childItems())
            if (child->objectName().startsWith(QLatin1String("entry_")))
                entries << child->objectName().mid(6);
        // The visitor's three entries keep their order among the account entries, so both lists
        // have to be changed when a shared entry moves.
        QCOMPARE(entries, (QStringList{"/Subscriptions", "/Billing", "/wallet", "/ContactUs", "/Favorites", "/setting",
                                       "/HelpCenter"}));
        m_page.verifyNamedControls();
        m_page.shot(QStringLiteral("drawer-student"));

        // The status box opens billing on the upcoming tab (to_debt 0).
        m_page.click(drawerItem(QStringLiteral("drawerStatus")));
        QTRY_COMPARE(Router::instance().current(), QStringLiteral("/Billing"));
        // The tab is handed over as the route's "value" argument, so the target page need not be
        // shown to check it.
        QCOMPARE(Router::instance().arguments().value("value").toInt(), 2);
    }

    // Under the 411 flag only "No Data" shows; the drawer still opens.
    void after411()
    {
        // Set before the page is built, so the checks below can expect "No Data" at once, without
        // waiting for a load.
        constans().setAfter411Res(true);
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        QVERIFY(m_page.item(QStringLiteral("noData"))->isVisible());
        QVERIFY(!m_page.item(QStringLiteral("homeFeed"))->isVisible());
        // Looked up by its translated text, so the check holds in whichever language the run uses.
        QVERIFY(m_page.itemWithText(translate("No Data")));
        m_page.click(m_page.item(QStringLiteral("logo")));
        QObject *drawer = PageHarness::object(m_page.root(), QStringLiteral("homeDrawer"));
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
    }

    // Once the home page is replaced the window closes again without a question.
    void leavingStopsTheInterception()
    {
        QVERIFY(Router::instance().offAllNamed(routes::home));
        QVERIFY(m_page.showPage(QUrl(QStringLiteral("qrc:/qt/qml/Pexa/Student/Home/HomePage.qml"))));
        // Showing the page is what turns the interception on. Checking it here gives the last
        // check its meaning: without it, a page that never intercepted would pass as well.
        QVERIFY(WindowManager::instance().preventsClose());
        m_page.reset();
        QVERIFY(!WindowManager::instance().preventsClose());
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestHomePages)
#include "tst_homepages.moc"
