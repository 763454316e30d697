/*
 * Drives the back, crumb and link rules of the app bars and compares what the shared Router,
 * Overlay and Constans hold afterwards. init() builds a fresh environment with an unnamed home
 * page; a test then pushes routes on top, calls a rule and reads the names or the depth left on
 * the stack. Titles decide part of the outcome and reach the rules translated, so the language has
 * to be chosen before a title is made. The singletons outlive a test, so a connection made to one
 * must be taken down again.
 */
#include "core/utils/Translation.h"
#include "TestEnvironment.h"
#include "core/values/Constans.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/utils/Language.h"
#include "core/widgets/shared/AppBarRules.h"
#include "core/widgets/shared/TitleRules.h"
#include "core/state/Session.h"
#include "core/widgets/Overlay.h"
#include "student/course/CourseController.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QUrl kPage(QStringLiteral("qrc:/none.qml"));
RouteDef route(const char *name) { return RouteDef{QString::fromLatin1(name), kPage, {}, {}}; }
}

// Nothing listens to the router here: the stack of route names is the result.
PEXA_ROUTES(route("/home"), route("/HomePageTeacher"), route("/Cart"), route("/Billing"), route("/Subscriptions"),
            route("/A"), route("/B"), route("/C"), route("/SeeAll"), route("/SeeAllTeacher"), route("/NewCourse"),
            route("/NewActiveCourse"), route("/InitialSettings"), route("/Installments"))

class TestAppBarRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The store has to be open
    // before a rule reads the stored role, and setHome() leaves one entry with an empty name, so
    // the depths below start at 1.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        Router::instance().setHome(kPage);
    }
    void cleanup() { m_env.reset(); }

    // The rows sit on both sides of four limits: the crumb's width limit starts at 11, the label
    // is cut past 12, the title's width limit starts at 15 and the crumb title is cut past 20. For
    // 21 characters the crumb title keeps 20 without dots, while the label keeps 12 and adds three
    // dots.
    void crumbLimits_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("titleShown");
        QTest::addColumn<bool>("widthLimited");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("titleLimited");
        QTest::newRow("10") << 10 << 10 << false << QString(10, QLatin1Char('x')) << false;
        QTest::newRow("11") << 11 << 11 << true << QString(11, QLatin1Char('x')) << false;
        QTest::newRow("12") << 12 << 12 << true << QString(12, QLatin1Char('x')) << false;
        QTest::newRow("13") << 13 << 13 << true << QString(12, QLatin1Char('x')) + QStringLiteral("...") << false;
        QTest::newRow("14") << 14 << 14 << true << QString(12, QLatin1Char('x')) + QStringLiteral("...") << false;
        QTest::newRow("15") << 15 << 15 << true << QString(12, QLatin1Char('x')) + QStringLiteral("...") << true;
        QTest::newRow("20") << 20 << 20 << true << QString(12, QLatin1Char('x')) + QStringLiteral("...") << true;
        QTest::newRow("21") << 21 << 20 << true << QString(12, QLatin1Char('x')) + QStringLiteral("...") << true;
    }
    void crumbLimits()
    {
        QFETCH(int, length);
        QFETCH(int, titleShown);
        QFETCH(bool, widthLimited);
        QFETCH(QString, label);
        QFETCH(bool, titleLimited);
        const QString value(length, QLatin1Char('x'));
        QCOMPARE(AppBarRules::crumbTitle(value), QString(titleShown, QLatin1Char('x')));
        QCOMPARE(AppBarRules::crumbWidthLimited(value), widthLimited);
        QCOMPARE(AppBarRules::crumbLabel(value), label);
        QCOMPARE(AppBarRules::titleWidthLimited(value), titleLimited);
    }

    void noTitleCrumbUnderTheChatParent()
    {
        // Pages hand in translated texts.
        QVERIFY(!AppBarRules::showTitleCrumb(translate(QStringLiteral("chat"))));
        QVERIFY(AppBarRules::showTitleCrumb(QString()));
        QVERIFY(AppBarRules::showTitleCrumb(translate(QStringLiteral("Billing"))));
    }

    void backAction_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QStringList>("expected"); // the route names left, the unnamed home page first
        // The stack as backAction() has it before the back step; start.mid(0, 2) in the rows below
        // drops /B, which is one plain pop.
        const QStringList start{QString(), QStringLiteral("/A"), QStringLiteral("/B")};
        // Builds the option map a page hands to back(). Options not given stay absent from the
        // map, and rows rely on that: a missing prePage and an empty one lead to different
        // results.
        const auto opts = [](const char *title, std::initializer_list<std::pair<const char *, QVariant>> more) {
            QVariantMap m{{QStringLiteral("title"), QString::fromLatin1(title)}};
            for (const auto &p : more)
                m.insert(QString::fromLatin1(p.first), p.second);
            return m;
        };
        for (const char *lang : {"ar", "en"}) {
            const QByteArray l(lang);
            // /home takes the place of /B while /A stays below it, so the stack keeps its depth of
            // 3.
            QTest::newRow(l + " billing back to home")
                << lang << opts("Billing", {{"backtohome", true}})
                << QStringList{QString(), QStringLiteral("/A"), QStringLiteral("/home")};
            QTest::newRow(l + " subscriptions back to home")
                << lang << opts("Subscriptions", {{"backtohome", true}, {"fromFav", true}})
                << QStringList{QString(), QStringLiteral("/A"), QStringLiteral("/home")};
        }
        QTest::newRow("billing without backtohome pops") << "ar" << opts("Billing", {}) << start.mid(0, 2);
        // fromHomeTeacher outweighs backtohome here: the same title with backtohome alone goes to
        // /home in the rows above.
        QTest::newRow("teacher billing pops by the title rule")
            << "ar" << opts("Billing", {{"fromHomeTeacher", true}, {"backtohome", true}}) << start.mid(0, 2);
        // backtohome works together with the title: it leads Billing and Subscriptions to /home,
        // but with QR Scan back just pops.
        QTest::newRow("qr scan with backtohome pops")
            << "ar" << opts("QR Scan", {{"backtohome", true}}) << start.mid(0, 2);
        // With no prePage key the whole stack, the unnamed home page included, gives way to
        // /HomePageTeacher.
        QTest::newRow("teacher page without parent to teacher home")
            << "ar" << opts("Not.Center", {{"fromHomeTeacher", true}})
            << QStringList{QStringLiteral("/HomePageTeacher")};
        // The key being there is what counts, not its text: an empty prePage is still a parent, so
        // back pops.
        QTest::newRow("teacher page with empty parent pops")
            << "ar" << opts("All Chats", {{"fromHomeTeacher", true}, {"prePage", QString()}}) << start.mid(0, 2);
        QTest::newRow("teacher page with parent pops")
            << "ar" << opts("Pay Link #4", {{"fromHomeTeacher", true}, {"prePage", QStringLiteral("Billing")}})
            << start.mid(0, 2);
        QTest::newRow("teacher page from favourites pops")
            << "ar" << opts("Notifications", {{"fromHomeTeacher", true}, {"fromFav", true}}) << start.mid(0, 2);
        QTest::newRow("student page pops") << "en" << opts("Wallet", {}) << start.mid(0, 2);
        // frominstall leads to a pop, although fromHomeTeacher without a prePage goes to the
        // teacher home in the Not.Center row.
        QTest::newRow("installment page pops")
            << "ar" << opts("Cart", {{"frominstall", true}, {"fromHomeTeacher", true}}) << start.mid(0, 2);
    }
    void backAction()
    {
        QFETCH(QString, lang);
        QFETCH(QVariantMap, options);
        QFETCH(QStringList, expected);
        // The language must be in place before the titles are translated below, so that the title
        // and the rule use the same one.
        LanguageStore::instance().open(m_env->dataDir());
        LanguageStore::instance().setLang(lang);
        // Pages hand in their titles translated; the rows give the keys.
        for (const char *field : {"title", "prePage"})
            if (options.contains(QLatin1String(field)))
                options[QLatin1String(field)] = translate(options.value(QLatin1String(field)).toString());
        auto &router = Router::instance();
        router.toNamed(QStringLiteral("/A"));
        router.toNamed(QStringLiteral("/B"));
        AppBarRules::instance().back(options);
        QCOMPARE(router.names(), expected);
        LanguageStore::instance().clear();
    }

    // The one back step: a bar showing or waiting is all it closes.
    void backStepClosesOneThing_data()
    {
        QTest::addColumn<QStringList>("setup"); // bar, card, queued, dialog, stubborn (refuses back)
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("barLeft");
        QTest::addColumn<int>("dialogsLeft");
        QTest::addColumn<int>("depthLeft");
        using S = Overlay::Step;
        // The bar goes first: the dialog stays open and /Cart stays on the stack, which makes the
        // depth 2.
        QTest::newRow("bar over a dialog") << QStringList{"dialog", "bar"} << int(S::Bar) << false << 1 << 2;
        // The toast is showing and the bar waits; the step closes the toast and keeps the waiting
        // bar, so barLeft is true.
        QTest::newRow("toast with a bar queued") << QStringList{"card", "bar"} << int(S::Bar) << true << 0 << 2;
        // The first bar is already on its way out when the second is queued. The step then counts
        // for the waiting bar, and nothing is left showing or queued.
        QTest::newRow("bar queued behind a leaving one")
            << QStringList{"bar", "dismiss", "bar"} << int(S::Bar) << false << 0 << 2;
        QTest::newRow("dialog") << QStringList{"dialog"} << int(S::Dialog) << false << 0 << 2;
        // A dialog that refuses back still uses up the step: it stays open and the page below
        // isn't popped, so the result is Nothing and not Page.
        QTest::newRow("dialog refusing back") << QStringList{"stubborn"} << int(S::Nothing) << false << 1 << 2;
        // With no bar or dialog the step reaches the router: /Cart is popped and the depth goes
        // from 2 to 1.
        QTest::newRow("page") << QStringList{} << int(S::Page) << false << 0 << 1;
    }
    void backStepClosesOneThing()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, step);
        QFETCH(bool, barLeft);
        QFETCH(int, dialogsLeft);
        QFETCH(int, depthLeft);
        Overlay &o = Overlay::instance();
        o.reset();
        Router::instance().toNamed(QStringLiteral("/Cart"));
        // Played in order, and the order matters: a bar after a card is queued behind it. The last
        // branch serves both dialog and stubborn, so a misspelt word in a row would open a dialog
        // as well.
        for (const QString &s : setup) {
            if (s == QLatin1String("bar"))
                o.showSnackBar(QStringLiteral("message"));
            else if (s == QLatin1String("card"))
                o.showAddToCartSnackBar(QUrl(QStringLiteral("qrc:/card.qml")));
            else if (s == QLatin1String("dismiss"))
                o.dismissBar();
            else
                o.openDialog(QStringLiteral("WindowsDialog"), {{QStringLiteral("refuseBack"), s == "stubborn"}});
        }
        QCOMPARE(int(o.backStep()), step);
        // Counts a waiting bar as well as a showing one, since a closed toast may leave a bar in
        // the queue.
        QCOMPARE(o.barVisible() || o.queuedBars() > 0, barLeft);
        QCOMPARE(o.dialogCount(), dialogsLeft);
        QCOMPARE(Router::instance().depth(), depthLeft);
        o.reset();
    }

    void backArrowClosesTheBarFirst()
    {
        Overlay &o = Overlay::instance();
        o.reset();
        Router::instance().toNamed(QStringLiteral("/A"));
        o.showSnackBar(QStringLiteral("first"));
        o.showSnackBar(QStringLiteral("queued"));
        AppBarRules::instance().back({{QStringLiteral("title"), QStringLiteral("Cart")}});
        QCOMPARE(Router::instance().depth(), 2);
        QVERIFY(!o.barVisible());
        // The queued bar isn't shown at once, and another back now would go to it instead of the
        // page. closeAllBars() empties the queue so that the next back pops /A.
        QCOMPARE(o.queuedBars(), 1);
        o.closeAllBars();
        QVERIFY(!o.barPending());
        AppBarRules::instance().back({{QStringLiteral("title"), QStringLiteral("Cart")}});
        QCOMPARE(Router::instance().depth(), 1);
    }

    void backReadsTheStoredRole()
    {
        // 7 is a marker that differs from both results below, so the checks show that the role in
        // memory is overwritten by the stored one.
        Constans::instance().setRoleId(7);
        AppBarRules::instance().back({{QStringLiteral("title"), QStringLiteral("Wallet")}});
        QCOMPARE(Constans::instance().roleId(), 0); // no stored role reads as 0
        locator().get<LocalStorageService>().saveToDisk(QStringLiteral("role_id"), 2);
        AppBarRules::instance().refreshRoleAndPop();
        QCOMPARE(Constans::instance().roleId(), 2);
    }

    void installmentBackAnnouncesItselfBeforeThePop()
    {
        // The billing controller stops a running payment of selected invoices on this signal.
        int depthAtSignal = -1;
        // The lambda runs inside the emit, so it sees the stack as it is at that moment. It holds
        // a reference to a local variable, while both AppBarRules and this outlive the function:
        // without the disconnect at the end, a later signal would write to a dead variable.
        connect(&AppBarRules::instance(), &AppBarRules::leavingInstallments, this,
                [&] { depthAtSignal = Router::instance().depth(); });
        Router::instance().toNamed(QStringLiteral("/Installments"));
        AppBarRules::instance().back(
            {{QStringLiteral("title"), QStringLiteral("Cart")}, {QStringLiteral("frominstall"), true}});
        // 2 means that /Installments was still on the stack when the signal came; after the pop it
        // would have been 1.
        QCOMPARE(depthAtSignal, 2);
        QCOMPARE(Router::instance().depth(), 1);

        // Any other back says nothing.
        depthAtSignal = -1;
        Router::instance().toNamed(QStringLiteral("/A"));
        AppBarRules::instance().back({{QStringLiteral("title"), QStringLiteral("Cart")}});
        QCOMPARE(depthAtSignal, -1);
        disconnect(&AppBarRules::instance(), &AppBarRules::leavingInstallments, this, nullptr);
    }

    void homeIconAndCart()
    {
        auto &router = Router::instance();
        router.toNamed(QStringLiteral("/A"));
        AppBarRules::instance().openCart();
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/Cart")}));
        // true leads to the teacher home and false to /home. Either way the whole stack is
        // replaced, so back can't return to the cart.
        AppBarRules::instance().goHome(true);
        QCOMPARE(router.names(), QStringList{QStringLiteral("/HomePageTeacher")});
        AppBarRules::instance().goHome(false);
        QCOMPARE(router.names(), QStringList{QStringLiteral("/home")});
    }

    void crumbTaps()
    {
        auto &router = Router::instance();
        for (const char *r : {"/A", "/B", "/C"})
            router.toNamed(QString::fromLatin1(r));
        const QVariantList targets{QStringLiteral("/A"), QStringLiteral("/B"), QStringLiteral("/C")};
        // The last crumb is the current page.
        AppBarRules::instance().crumbTapped(2, targets, 5);
        // Index 2 is the last of three targets, so the tap does nothing: the home page and three
        // routes still make 4, and the course id 5 isn't taken over.
        QCOMPARE(router.depth(), 4);
        QCOMPARE(Constans::instance().currentCourseId(), 0);
        // A route crumb makes the course current (also 0) and pops back to it.
        Constans::instance().setCurrentCourseId(9);
        // The id was set to 9 first so that the 0 written here can be told from the value at a
        // start. Going back to /A drops /B and /C in one step.
        AppBarRules::instance().crumbTapped(0, targets, 0);
        QCOMPARE(Constans::instance().currentCourseId(), 0);
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/A")}));
        // A route not in the stack leaves it as it is.
        router.toNamed(QStringLiteral("/C"));
        // The tap before dropped /B from the stack, so there is no entry to go back to.
        AppBarRules::instance().crumbTapped(0, {QStringLiteral("/B"), QStringLiteral("/C")}, 1);
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/A"), QStringLiteral("/C")}));
        // A page crumb opens in place of the current page.
        const QVariantMap page{
            {QStringLiteral("page"), QStringLiteral("/SeeAllTeacher")},
            {QStringLiteral("arguments"), QVariantMap{{QStringLiteral("title"), QStringLiteral("My Courses")}}}};
        // A target may be a map with a page and its arguments as well as a plain route name.
        // /SeeAllTeacher replaces /C, its arguments reach the router with it, and /A stays below.
        AppBarRules::instance().crumbTapped(0, {page, QStringLiteral("/C")}, 0);
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/A"), QStringLiteral("/SeeAllTeacher")}));
        QCOMPARE(router.arguments().value(QStringLiteral("title")).toString(), QStringLiteral("My Courses"));
    }

    void subscriptionCrumbs()
    {
        auto &router = Router::instance();
        router.toNamed(QStringLiteral("/A"));
        // Without a course controller nothing listens.
        AppBarRules::instance().subscriptionCrumbTapped(1, {QStringLiteral("/B"), QStringLiteral("/C")});
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/A")}));
        // With a course controller in the registry the tap takes effect: index 0 picks /B, which
        // replaces /A, and the controller is loading right after the call.
        auto *course = ControllerRegistry::instance().put(new CourseController);
        AppBarRules::instance().subscriptionCrumbTapped(0, {QStringLiteral("/B"), QStringLiteral("/C")});
        QCOMPARE(router.names(), (QStringList{QString(), QStringLiteral("/B")}));
        QVERIFY(course->isLoading());
    }

    void levelChoiceDropsTheLevelsFirst()
    {
        // The spy must exist before the call, as it records signals from its making on.
        QSignalSpy invalid(&Session::instance(), &Session::levelsInvalid);
        Router::instance().toNamed(QStringLiteral("/A"));
        AppBarRules::instance().openLevelChoice();
        QCOMPARE(invalid.size(), 1);
        // The unnamed home page is gone as well: the level choice stands alone on the stack.
        QCOMPARE(Router::instance().names(), QStringList{QStringLiteral("/InitialSettings")});
    }

    // For the cart the length decides, with 15 as a case of its own: 14 gives LayoutA, 15 gives
    // LayoutC and 16 gives LayoutB. Outside the cart both 3 and 30 characters give LayoutC.
    void titleLayouts_data()
    {
        QTest::addColumn<bool>("fromCart");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("layout");
        QTest::newRow("cart 14") << true << 14 << int(TitleRules::LayoutA);
        QTest::newRow("cart 15") << true << 15 << int(TitleRules::LayoutC);
        QTest::newRow("cart 16") << true << 16 << int(TitleRules::LayoutB);
        QTest::newRow("home 3") << false << 3 << int(TitleRules::LayoutC);
        QTest::newRow("home 30") << false << 30 << int(TitleRules::LayoutC);
    }
    void titleLayouts()
    {
        QFETCH(bool, fromCart);
        QFETCH(int, length);
        QFETCH(int, layout);
        QCOMPARE(TitleRules::layout(fromCart, QString(length, QLatin1Char('t'))), layout);
    }

    // The route follows the role, the subscription flag and, for a teacher, whether the list is
    // empty; the text follows empty and isCourse. So the empty student row has the text of a
    // create link while it opens /SeeAll.
    void titleLinks_data()
    {
        QTest::addColumn<bool>("isSubscription");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("isCourse");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        QTest::newRow("subscriptions") << true << false << false << true << "/Subscriptions"
                                       << "See All";
        QTest::newRow("student see all") << false << false << false << true << "/SeeAll"
                                         << "See All";
        QTest::newRow("student, empty") << false << false << true << false << "/SeeAll"
                                        << "+ New active class";
        QTest::newRow("teacher see all") << false << true << false << true << "/SeeAllTeacher"
                                         << "See All";
        QTest::newRow("teacher, no courses") << false << true << true << true << "/NewCourse"
                                             << "+ New course";
        QTest::newRow("teacher, no classes") << false << true << true << false << "/NewActiveCourse"
                                             << "+ New active class";
    }
    void titleLinks()
    {
        QFETCH(bool, isSubscription);
        QFETCH(bool, teacher);
        QFETCH(bool, empty);
        QFETCH(bool, isCourse);
        QFETCH(QString, route);
        QFETCH(QString, text);
        // Rows give the keys; "+ " stands before a create link's text.
        const QString expected =
            text.startsWith(QLatin1String("+ ")) ? QStringLiteral("+ ") + translate(text.mid(2)) : translate(text);
        // Both sides go through translate() in the same language, so this holds without choosing
        // one.
        QCOMPARE(TitleRules::linkText(empty, isCourse), expected);
        // The returned depth is 2 for /SeeAll, the home page plus the new one, and 0 for the other
        // routes although they become the current page too.
        const int depth = TitleRules::instance().openLink(QStringLiteral("Courses"), isSubscription, teacher, empty,
                                                          isCourse, true, false);
        auto &router = Router::instance();
        QCOMPARE(router.current(), route);
        // Only the student see-all page reports its depth, for the row's callback.
        QCOMPARE(depth, route == QLatin1String("/SeeAll") ? 2 : 0);
        if (route == QLatin1String("/SeeAll")) {
            QCOMPARE(router.arguments().value(QStringLiteral("title")).toString(), QStringLiteral("Courses"));
            QCOMPARE(router.arguments().value(QStringLiteral("isPackages")).toBool(), true);
        }
        // The create pages get their arguments as a list under the key "arguments", here with the
        // single value true.
        if (route.startsWith(QLatin1String("/New")))
            QCOMPARE(router.arguments().value(QStringLiteral("arguments")).toList(), QVariantList{true});
    }

    void linkPresence()
    {
        QVERIFY(TitleRules::linkPresent(false, false));
        QVERIFY(!TitleRules::linkPresent(true, false));
        QVERIFY(!TitleRules::linkPresent(false, true));
    }

    void helpIcons()
    {
        // An unset QVariant and one holding an empty QString are told apart: without a value the
        // help shows, with an empty text it doesn't, and with a real text it shows again.
        const QVariant unset;
        QVERIFY(TitleRules::showHomeHelp(true, unset, false));
        QVERIFY(!TitleRules::showHomeHelp(true, QString(), false));
        QVERIFY(TitleRules::showHomeHelp(true, QStringLiteral("My Subscriptions"), false));
        QVERIFY(!TitleRules::showHomeHelp(true, unset, true));
        QVERIFY(!TitleRules::showHomeHelp(false, unset, false));
        // The flag and a text that isn't empty are both needed; the two checks after this one take
        // away one of them at a time.
        QVERIFY(TitleRules::showDescriptionHelp(true, QStringLiteral("text")));
        QVERIFY(!TitleRules::showDescriptionHelp(true, QString()));
        QVERIFY(!TitleRules::showDescriptionHelp(false, QStringLiteral("text")));
    }

    void helpTexts()
    {
        // The key isn't simply the title with "des" added: Services follows that pattern, but
        // Courses has "Recommended Courses des". An unknown title gives an empty text instead of a
        // key.
        QCOMPARE(TitleRules::getDescription(QStringLiteral("Courses")),
                 translate(QStringLiteral("Recommended Courses des")));
        QCOMPARE(TitleRules::getDescription(QStringLiteral("Services")), translate(QStringLiteral("Services des")));
        QCOMPARE(TitleRules::getDescription(QStringLiteral("Something")), QString());
        LanguageStore::instance().open(m_env->dataDir());
        LanguageStore::instance().setLang(QStringLiteral("en"));
        QCOMPARE(TitleRules::homeHelpTitle(QStringLiteral("Courses")), QStringLiteral("What is the Courses section ?"));
        LanguageStore::instance().setLang(QStringLiteral("ar"));
        // The sentence around the title is translated, but the title goes in as handed over, so
        // Courses stays in Latin letters.
        QCOMPARE(TitleRules::homeHelpTitle(QStringLiteral("Courses")), QString::fromUtf8("ما هو قسم Courses ؟"));
        LanguageStore::instance().clear();
    }

private:
    // Made by init() and dropped by cleanup(), so it is set while a test function runs.
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestAppBarRules)
#include "tst_appbarrules.moc"
