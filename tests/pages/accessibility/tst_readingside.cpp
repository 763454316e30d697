/*
 * Opens four student pages in a test window and checks that their named headings and back controls
 * start on the reading side of the run's language. Each test loads or signs in to what its page
 * needs, goes through showRoute, waits for the page's data, lets the layout settle and then hands
 * the item names to verifyReadingSide. The order matters: positions are only worth measuring once
 * loading has ended and the items are shown. Language, home route and controllers are set up anew
 * in init before each test.
 */
#include "Await.h"
#include "PageHarness.h"
#include "QuickItems.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/utils/Language.h"
#include "student/cart/CartController.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QQuickItem>
#include <QtTest>

// Headings, titles and back controls start on the reading side: the right in
// Arabic, the left in English, on the pages whose headings sat at the left
// edge in Arabic.
class TestReadingSide : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    // Any language but "en" counts as right to left, so a further left-to-right language would
    // have to be added here.
    bool rightToLeft() const { return m_lang != QLatin1String("en"); }

    // Walks the tree depth first. A hidden item ends its branch, so nothing below it is collected,
    // while a match does not, so items of the same name nested inside it are found too.
    static void collect(QQuickItem *from, const QString &name, QList<QQuickItem *> &out)
    {
        if (!from->isVisible())
            return;
        if (from->objectName() == name)
            out << from;
        for (QQuickItem *c : from->childItems())
            collect(c, name, out);
    }
    // Every visible item of these names is checked; each name must be found once at least.
    void verifyReadingSide(const QStringList &names)
    {
        // Faults are gathered and reported together, one per line, so a single run names every
        // misplaced heading instead of stopping at the first.
        QStringList faults;
        for (const QString &name : names) {
            QList<QQuickItem *> found;
            collect(m_page.view()->contentItem(), name, found);
            // Without this a renamed or hidden heading would leave nothing to check and the test
            // would pass.
            if (found.isEmpty())
                faults << name + QStringLiteral(": not shown");
            for (QQuickItem *heading : found)
                if (const QString fault = readingSideFault(heading, headingFrame(heading), rightToLeft()); !fault.isEmpty())
                    faults << name + QStringLiteral(": ") + fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    void showRoute(const QString &route, const QUrl &page, const QVariantMap &args = {})
    {
        // The route goes first, so the router already holds the arguments when the page is
        // created.
        QVERIFY(Router::instance().toNamed(route, args));
        QVERIFY(m_page.showPage(page));
        QTRY_VERIFY(m_page.loaded(QStringLiteral("pageLoader")));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.startServer()); }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        // Follows setLang, so whoever listens reads the new language.
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        constans().setIsLive(false);
        constans().setIsLargeScreen(true);
        // New controllers for each test keep loaded data from carrying over; seeAll() relies on
        // finding this HomeController.
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new CourseController);
        ControllerRegistry::instance().put(new MyDrawerController);
    }

    void cleanup()
    {
        // The page goes before the fixture, so its items are not left running against a state that
        // is already cleaned up.
        m_page.reset();
        f.cleanup();
    }

    // The payment summary, the section titles and a course's attendance sessions.
    void cart()
    {
        f.signIn(QStringLiteral("demo-cart-token"));
        showRoute(routes::cart, RouteTable::page(QStringLiteral("Pexa.Student.Cart"), QStringLiteral("Cart.qml")));
        // init() does not register a CartController, so it is looked up only after the page has
        // been shown.
        auto *cart = ControllerRegistry::instance().find<CartController>();
        // Both loads must end before anything is measured; the limit is 10 s in place of the 5 s
        // that QTRY_VERIFY allows.
        QTRY_VERIFY_WITH_TIMEOUT(!cart->cartLoading() && !cart->installmentLoading(), 10000);
        QTRY_VERIFY(m_page.item(QStringLiteral("paymentSummary")));
        m_page.settle();
        verifyReadingSide({"paymentSummaryHeading", "title", "attendanceHeading"});
        m_page.shot(QStringLiteral("readingside-cart"));
    }

    // The see-all list's back arrow and title.
    void seeAll()
    {
        auto *home = ControllerRegistry::instance().find<HomeController>();
        // The route's arguments hold a title and two flags but no items, so the sections are
        // loaded into the home controller beforehand.
        PEXA_AWAIT(home->getSections());
        showRoute(routes::seeAll,
                  RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("seeall/SeeAll.qml")),
                  {{"title", "Courses"}, {"isCourse", true}, {"isPackages", false}});
        m_page.settle();
        verifyReadingSide({"seeAllBack", "seeAllTitle"});
    }

    // The coupons' section headings.
    void coupons()
    {
        f.signIn();
        showRoute(routes::coupon,
                  RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("coupons/Coupon.qml")));
        // The body may not exist yet, so the null check comes before isVisible(); both are
        // evaluated again on each try.
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(QStringLiteral("couponsBody"))
                                     && m_page.item(QStringLiteral("couponsBody"))->isVisible(),
                                 10000);
        m_page.settle();
        verifyReadingSide({"ownCouponsHeading", "friendCouponsHeading"});
    }

    // The notification history's two headings.
    void notifications()
    {
        f.signIn();
        showRoute(
            QStringLiteral("/NotificationsHistory"),
            RouteTable::page(QStringLiteral("Pexa.Student.Notifications"), QStringLiteral("NotificationsHistory.qml")));
        QTRY_VERIFY_WITH_TIMEOUT(
            m_page.item(QStringLiteral("newTitle")) && m_page.item(QStringLiteral("newTitle"))->isVisible(), 10000);
        m_page.settle();
        verifyReadingSide({"newTitle", "recentTitle"});
    }
};

QTEST_MAIN(TestReadingSide)
#include "tst_readingside.moc"
