#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/services/NetworkService.h"
#include "core/shell/ShareLayer.h"
#include "core/shell/Toast.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/wallet/WalletController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest>

namespace {

// The student home's coupon slot, fed the home payload's coupons.
const QByteArray kStripHost = R"(
import QtQuick
import QtQuick.Controls
import Pexa
import Pexa.Student.Home
Control {
    id: host
    property var coupons: []
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    font.family: AppShell.fontFamily
    contentItem: Item {
        Rectangle { anchors.fill: parent; color: Theme.pageGround }
        Column {
            y: 40
            spacing: 20
            HomeCouponsLoading {}
            HomeCouponsWidget { coupons: host.coupons }
        }
        OverlayHost {}
    }
}
)";

// Given to the dialog as its body. dialogChildren() cuts it down to the part after the last slash,
// TypesFriendCoupon.
const QString kChoice = QStringLiteral("qrc:/qt/qml/Pexa/Student/Checkout/TypesFriendCoupon");
} // namespace

// The coupons page, a friends coupon's details, the share sheet, the
// checkout's friends-coupon choice and the home coupon strip on the stand-in,
// in the language of PEXA_TEST_LANG.
class TestCouponPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    // Kept for the expected texts that have no translate() key and are chosen by language in the
    // tests.
    QString m_lang;
    // The texts passed to the share layer, caught by the function that init() installs.
    QStringList m_shared;

    // By object name, also inside views' headers and delegates (the visual tree).
    QQuickItem *item(const char *name) const
    {
        // The harness's own lookup goes first, and the walk through the visual tree is the
        // fallback. When several items share the name, the walk gives the first in tree order.
        if (QQuickItem *i = m_page.item(QLatin1String(name)))
            return i;
        QList<QQuickItem *> out;
        // The walk starts at the window's content item, above the page root, so items placed
        // beside the root are reached too.
        if (m_page.root())
            collect(
                m_page.root()->window()->contentItem(),
                [name](QQuickItem *i) { return i->objectName() == QLatin1String(name); }, out);
        return out.isEmpty() ? nullptr : out.first();
    }
    // A missing item counts as not shown, so a check with !shown() passes both for a hidden item
    // and for one that was never created.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    // Gives null while no wallet controller is registered. The checkout tests rely on this to see
    // that the controller appears only once a coupon is created.
    static WalletController *wallet()
    {
        auto &r = ControllerRegistry::instance();
        return r.isRegistered<WalletController>() ? r.find<WalletController>() : nullptr;
    }
    // Has no such check, so a test must put a CartController into the registry before it calls
    // this.
    static CartController *cart() { return ControllerRegistry::instance().find<CartController>(); }
    // Names the open dialogs by their contents, in the overlay's order: the address in kChoice
    // becomes "TypesFriendCoupon". A dialog with neither property adds an empty string, so it
    // still counts when the whole list is compared.
    static QStringList dialogChildren()
    {
        QStringList out;
        for (const QVariant &d : Overlay::instance().dialogs()) {
            const QVariantMap p = d.toMap().value("properties").toMap();
            out << (p.contains("childSource") ? p.value("childSource") : p.value("body")).toString().section('/', -1);
        }
        return out;
    }
    // Walks the visual tree from an item downwards and puts a parent before its children. Tests
    // that index the result, such as cards[0], depend on this order. It follows childItems() and
    // not QObject children, because delegates made by a view need not be QObject children of the
    // items they appear in.
    template <class Pred>
    static void collect(QQuickItem *from, Pred pred, QList<QQuickItem *> &out)
    {
        if (pred(from))
            out << from;
        for (QQuickItem *c : from->childItems())
            collect(c, pred, out);
    }
    // An item below a hidden parent is left out too, as isVisible() takes the parents into
    // account. The result is in tree order, not sorted by place on the screen, and the harness
    // must already have a root.
    QList<QQuickItem *> visibleNamed(const char *name) const
    {
        QList<QQuickItem *> out;
        collect(
            m_page.root()->window()->contentItem(),
            [name](QQuickItem *i) { return i->isVisible() && i->objectName() == QLatin1String(name); }, out);
        return out;
    }
    // Each card or row repeats the same object names, so the search has to stay inside one of
    // them. Hidden items are found as well, which lets a test ask whether a veil or label is
    // visible; null means there is none.
    QQuickItem *within(QQuickItem *from, const char *name) const
    {
        QList<QQuickItem *> out;
        collect(
            from, [name](QQuickItem *i) { return i->objectName() == QLatin1String(name); }, out);
        return out.isEmpty() ? nullptr : out.first();
    }
    // An empty source hosts only the overlay (the checkout's sheets).
    void host(const QUrl &source)
    {
        // The host view is kept between calls. It is built when there is no root yet, or when the
        // present root has no pageSource to set.
        if (!m_page.root() || m_page.root()->property("pageSource").isNull())
            QVERIFY(m_page.showPage({}, QSize(1280, 800)));
        // Setting a property to the value it already has changes nothing, so the source is emptied
        // first. That makes the same page file load afresh when it is hosted twice in one test.
        m_page.root()->setProperty("pageSource", QUrl());
        m_page.root()->setProperty("pageSource", source);
        // With an empty source no page is going to load, so there is nothing to wait for.
        if (!source.isEmpty())
            QTRY_VERIFY(m_page.loaded(QStringLiteral("pageLoader")));
    }
    // The route is pushed before the page file is loaded, so the page is created when its route
    // and arguments are already current.
    void open(QLatin1StringView route, const char *file, const QVariantMap &args = {})
    {
        QVERIFY(Router::instance().toNamed(QString(route), args));
        host(RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QString::fromLatin1(file)));
    }
    // A fixed pause for moments with no condition to wait on, such as before a picture or before
    // checking that a click did nothing.
    static void settle() { QTest::qWait(150); }
    // Opens the checkout's choice directly, with the permission as its one property. A window has
    // to be up already, so the tests call host(QUrl()) first.
    void openChoice(bool allowed)
    {
        Overlay::instance().openDialog(
            QStringLiteral("CustomDialog"),
            {{QStringLiteral("image"), QStringLiteral("assets/images/friend_coupon_icon.svg")},
             {QStringLiteral("body"), kChoice},
             {QStringLiteral("bodyProperties"), QVariantMap{{"canFriendCoupon", allowed}}}});
        QTRY_VERIFY(shown("typesFriendCoupon"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        // The language store is set first and the shell is told afterwards, so whatever reacts to
        // the notice reads the new language.
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        f.signIn();
        constans().setIsLargeScreen(true);
        auto *drawer = ControllerRegistry::instance().put(new MyDrawerController);
        // Awaited so that no test begins with the profile request still running. It comes after
        // the sign-in, whose session it uses.
        PEXA_AWAIT(drawer->myprofileShort());
        m_shared.clear();
        // Catches the first argument and drops the second. The function holds this object's
        // address, which is why cleanup() replaces it with an empty one.
        ShareLayer::instance().setSharer([this](const QString &t, const QString &) { m_shared << t; });
    }
    void cleanup()
    {
        // The view goes first, so no binding or delegate is left to react while the fixture is
        // being cleaned up.
        m_page.reset();
        ShareLayer::instance().setSharer({});
        // timedOutCreationIsSentOnce() shortens this timeout for the whole process. Setting it
        // back here also covers the case where that test stops at a failed check.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(0));
        f.cleanup();
    }

    void pageListsCopiesAndCreates()
    {
        // The delay of 600 ms keeps the loading state up long enough to be seen and pictured. It
        // has to be scripted before open(), which starts the request.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "user/my_separated_coupons"}, {"delay_ms", 600}, {"own_reply", true}}));
        open(routes::coupon, "coupons/Coupon.qml");
        QTRY_VERIFY(shown("couponLoading"));
        QVERIFY(!shown("couponsBody"));
        m_page.shot("coupons-loading");
        QTRY_VERIFY_WITH_TIMEOUT(shown("couponsBody"), 5000);
        QVERIFY(shown("ownCouponsHeading") && shown("friendCouponsHeading"));
        QTRY_COMPARE(item("ownCoupons")->property("count").toInt(), 2);
        QCOMPARE(item("friendCoupons")->property("count").toInt(), 2);
        settle();
        // The value exactly as sent, "KD" straight after it; the date or nothing on the second line.
        const QList<QQuickItem *> cards = visibleNamed("couponWidget");
        // The own coupons come first in the tree: with two of each kind, cards[0] and cards[1] are
        // own ones and cards[2] is the first friends coupon. The size is checked before any of
        // these are indexed.
        QVERIFY(cards.size() >= 4);
        QCOMPARE(within(cards[0], "couponWidgetAmount")->property("text").toString(), QString("10.000KD"));
        QCOMPARE(within(cards[0], "couponWidgetLine")->property("text").toString(),
                 translate("Expiry date:") + "31/01/2027 ");
        QCOMPARE(within(cards[1], "couponWidgetLine")->property("text").toString(), QString());
        QCOMPARE(within(cards[2], "couponWidgetLine")->property("text").toString(),
                 translate("Student(s) left") + " 2");
        m_page.verifyNamedControls();
        m_page.shot("coupons-page");

        m_page.click(within(cards[0], "clickToCopy"));
        // The clipboard is read at once, while the toast below is waited for.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("SAVE10"));
        QTRY_COMPARE(Toast::instance().text(), translate("Coupon code was copied to the clipboard"));
        QVERIFY(Router::instance().current() == QString(routes::coupon)); // an own card opens nothing

        m_page.click(item("createCouponTile"));
        QTRY_VERIFY(shown("createCouponSheet"));
        settle();
        m_page.shot("coupons-create");
        m_page.click(item("createCouponConfirm"));
        // The exact list shows that the share sheet took the place of the create sheet and was not
        // stacked on it.
        QTRY_COMPARE(dialogChildren(), QStringList{"ShareCouponFromCart"});
        QTRY_VERIFY(shown("shareCouponSheet"));
        // The share sheet has no "use" button when it is opened from the coupons page;
        // createFromCheckoutLeavesOneSheetWithUse() checks the opposite case.
        QVERIFY(!shown("useCoupon"));
        QCOMPARE(f.requestsTo("coupon/create_friends_coupon").size(), 1);
        QTRY_COMPARE(item("friendCoupons")->property("count").toInt(), 3);
        const QVariantList friends = wallet()->mySeparatedCouponsMap().value("friends_coupons").toList();
        // The new coupon goes to the front of the list: the count rises from 2 to 3 and the first
        // entry has the code FR31.
        QCOMPARE(friends.first().toMap().value("code").toString(), QString("FR31"));
        settle();
        m_page.verifyNamedControls();
        m_page.shot("coupons-share");
        m_page.click(item("shareCoupon"));
        // Sharing closes the sheet, and the text must have reached the sharer exactly once.
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(m_shared.size(), 1);
        QVERIFY(m_shared.first().contains(QStringLiteral("FR31")));
        // The English greeting has the typographic apostrophe U+2019, so a plain one in the text
        // would fail here.
        QVERIFY(m_shared.first().startsWith(m_lang == "en" ? QStringLiteral("Hello, I\u2019m ")
                                                           : QStringLiteral("مرحبا، أنا ")));
    }

    // Both rows leave the friends list empty. They differ in the own coupons, which decide alone
    // whether the first heading appears.
    void noCouponsShowOnlyTheCreateTile_data()
    {
        QTest::addColumn<QJsonArray>("own");
        QTest::addColumn<QJsonArray>("friends");
        const QJsonArray one{QJsonObject{{"id", 15}, {"code", "SAVE10"}, {"amount", "10.000"}}};
        QTest::newRow("none") << QJsonArray() << QJsonArray();
        QTest::newRow("own only") << one << QJsonArray();
    }
    void noCouponsShowOnlyTheCreateTile()
    {
        QFETCH(QJsonArray, own);
        QFETCH(QJsonArray, friends);
        QVERIFY(f.script(
            "user/my_separated_coupons",
            QJsonObject{{"success", true},
                        {"data", QJsonObject{{"coupons", own}, {"friends_coupons", friends}, {"cart_count", 0}}}}));
        open(routes::coupon, "coupons/Coupon.qml");
        // The request is waited for before isLoading() is asked, because that flag could also be
        // false before loading has begun.
        QTRY_VERIFY_WITH_TIMEOUT(shown("couponsBody") && f.requestsTo("user/my_separated_coupons").size() == 1, 5000);
        QTRY_VERIFY(!wallet()->isLoading());
        QVERIFY(shown("createCouponTile"));
        QCOMPARE(shown("ownCouponsHeading"), !own.isEmpty());
        QVERIFY(!shown("friendCouponsHeading"));
    }

    void detailsShowTheTappedCouponsStudents()
    {
        open(routes::coupon, "coupons/Coupon.qml");
        // The friends list must hold its two coupons before the cards are gathered, or index 2
        // below might not exist.
        QTRY_VERIFY_WITH_TIMEOUT(shown("couponsBody") && item("friendCoupons")->property("count").toInt() == 2, 5000);
        settle();
        const QList<QQuickItem *> cards = visibleNamed("couponWidget");
        m_page.click(cards[2]); // FRIENDS3
        QTRY_COMPARE(Router::instance().current(), QString(routes::couponDetails));
        QTRY_VERIFY(!f.requestsTo("coupon/friend_coupon").isEmpty());
        QCOMPARE(f.requestsTo("coupon/friend_coupon").last().toObject().value("query").toString(),
                 QString("coupon_id=21"));
        // The tap changed the route only; the details page has to be loaded by hand to be looked
        // at.
        host(RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("coupons/CouponDetails.qml")));
        QTRY_VERIFY(!wallet()->isLoading());
        // Three students are listed for a coupon that needs five, and the text below says two are
        // left.
        QTRY_COMPARE(visibleNamed("studentWithPhoto").size(), 3);
        const QList<QQuickItem *> rows = visibleNamed("studentWithPhoto");
        // in, withdrawn, not said: only the first is drawn plainly, only the second labelled.
        QCOMPARE(within(rows[0], "studentVeil")->isVisible(), false);
        QCOMPARE(within(rows[1], "studentVeil")->isVisible(), true);
        QCOMPARE(within(rows[2], "studentVeil")->isVisible(), true);
        QCOMPARE(within(rows[0], "withdrawnLabel")->isVisible(), false);
        QCOMPARE(within(rows[1], "withdrawnLabel")->isVisible(), true);
        QCOMPARE(within(rows[2], "withdrawnLabel")->isVisible(), false);
        QCOMPARE(text("requiredStudents"), translate("The number of Student(s) required to activate the voucher is")
                                               + " 5 " + translate("Student(s)"));
        QCOMPARE(text("studentsLeft"), translate("Student(s) left") + " 2");
        settle();
        m_page.verifyNamedControls();
        m_page.shot("coupons-details");
        m_page.click(item("shareToFriends"));
        QCOMPARE(m_shared.size(), 1);
        QVERIFY(m_shared.first().contains(QStringLiteral("FRIENDS3")));
        QVERIFY(shown("couponDetailsPage")); // the page stays

        // Another coupon whose load fails: none of the first coupon's students are shown.
        QVERIFY(f.script("coupon/friend_coupon", QJsonObject{{"success", false}, {"message", "no"}}));
        // The failing reply is already scripted at this point, so the next details request meets
        // it. The router steps back first, so that the second coupon is opened from the coupons
        // page like the first.
        Router::instance().back();
        wallet()->openCouponDetails(QVariantMap{{"id", 22}, {"code", "GROUP5"}, {"amount", "3.000"}});
        host(RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("coupons/CouponDetails.qml")));
        QTRY_VERIFY(!wallet()->isLoading());
        settle();
        QCOMPARE(visibleNamed("studentWithPhoto").size(), 0);
        QCOMPARE(text("studentsLeft"), translate("Student(s) left") + " ");
        // A failed load leaves the earlier record, 21, in the controller while the page is on
        // coupon 22. The page therefore has to show no students and no number, and must not draw
        // from a record with another id.
        QCOMPARE(wallet()->friendCouponRecord().id.value_or(0), 21);
    }

    void crumbsReplaceTheDetailsPage()
    {
        // The details page is opened directly here, with no coupons page before it, so the test
        // registers the controller itself.
        ControllerRegistry::instance().put(new WalletController);
        open(routes::couponDetails, "coupons/CouponDetails.qml",
             {{"coupon", QVariantMap{{"id", 21}, {"code", "FRIENDS3"}, {"amount", "3.000"}}}});
        QTRY_VERIFY(shown("crumb1"));
        // The signal is emitted by name, so this checks what the crumb leads to and not where it
        // can be clicked.
        QVERIFY(QMetaObject::invokeMethod(item("crumb1"), "tapped"));
        QTRY_COMPARE(Router::instance().current(), QString(routes::coupon));
        QVERIFY(!Router::instance().names().contains(QString(routes::couponDetails))); // replaced, not pushed
    }

    void choiceSheet_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void choiceSheet()
    {
        QFETCH(bool, allowed);
        ControllerRegistry::instance().put(new CartController);
        // Brings up the window with the overlay alone, as the choice is a dialog and needs no page
        // under it.
        host(QUrl());
        openChoice(allowed);
        settle();
        QCOMPARE(shown("friendCouponRefused"), !allowed);
        QCOMPARE(item("newFriendCouponTile")->isEnabled(), allowed);
        QCOMPARE(item("joinFriendCouponTile")->isEnabled(), allowed);
        m_page.verifyNamedControls();
        m_page.shot(allowed ? "coupons-choice" : "coupons-choice-refused");
        m_page.click(item("joinFriendCouponTile"));
        settle();
        // Clicks on the disabled tiles are tried as well: the dialog stays, nothing is sent and no
        // wallet controller is registered.
        if (!allowed) {
            QCOMPARE(dialogChildren(), QStringList{"TypesFriendCoupon"});
            m_page.click(item("newFriendCouponTile"));
            settle();
            QVERIFY(f.requestsTo("coupon/create_friends_coupon").isEmpty());
            QVERIFY(!wallet());
            return;
        }
        // The code entry edits the checkout's own field text, at most 9 characters.
        QTRY_COMPARE(dialogChildren(), QStringList{"WriteCodeCoupon"});
        QTRY_VERIFY(shown("friendCodeField"));
        m_page.click(item("friendCodeField"));
        // Twelve characters are typed and the last three, "123", are dropped.
        m_page.type(QStringLiteral("SAVE10XYZ123"));
        QCOMPARE(cart()->couponCode(), QString("SAVE10XYZ"));
        QVERIFY(f.requestsTo("coupon/check_by_code").isEmpty()); // typing checks nothing
        m_page.shot("coupons-code-entry");
    }

    void createFromCheckoutLeavesOneSheetWithUse()
    {
        auto *c = ControllerRegistry::instance().put(new CartController);
        // The total of 20.000 is larger than the coupon's 3.000, so the discount fits.
        // useThatDoesNotFitChangesNothing() takes the other side with 2.000.
        c->setFirstPaymentTotal(Money::parseOr0(u"20.000"));
        host(QUrl());
        openChoice(true);
        QVERIFY(!wallet());
        m_page.click(item("newFriendCouponTile"));
        QTRY_COMPARE(dialogChildren(), QStringList{"ShareCouponFromCart"});
        QVERIFY(wallet()); // registered for the checkout
        QTRY_VERIFY(shown("useCoupon"));
        QCOMPARE(f.requestsTo("coupon/create_friends_coupon").size(), 1);
        // A coupon created from the checkout is not put on the coupon list, unlike one created on
        // the coupons page, where the list grows.
        QVERIFY(wallet()->mySeparatedCouponsMap().value("friends_coupons").toList().isEmpty());
        settle();
        m_page.verifyNamedControls();
        m_page.shot("coupons-share-use");
        m_page.click(item("useCoupon"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        // All three values are set by the one click: the discount, the id and the code of the
        // coupon just created.
        QCOMPARE(c->couponDiscount(), QString("3.000"));
        QCOMPARE(c->couponId(), QString("31"));
        QCOMPARE(c->friendCouponCode(), QString("FR31"));
    }

    void useThatDoesNotFitChangesNothing()
    {
        auto *c = ControllerRegistry::instance().put(new CartController);
        c->setFirstPaymentTotal(Money::parseOr0(u"2.000"));
        host(QUrl());
        openChoice(true);
        m_page.click(item("newFriendCouponTile"));
        QTRY_VERIFY(shown("useCoupon"));
        m_page.click(item("useCoupon"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
        // A coupon of 3.000 against a total of 2.000 is not applied. The sheet closes all the
        // same, and the discount and code keep their starting values.
        QCOMPARE(c->couponDiscount(), QString("0.00"));
        QCOMPARE(c->friendCouponCode(), QString());
    }

    void timedOutCreationIsSentOnce()
    {
        // An attempt is given up after 300 ms while the reply takes 1500 ms, so the creation times
        // out before any answer can come.
        NetworkService::setAttemptTimeout(std::chrono::milliseconds(300));
        QVERIFY(f.server.script(
            QJsonObject{{"path", "coupon/create_friends_coupon"}, {"delay_ms", 1500}, {"own_reply", true}}));
        ControllerRegistry::instance().put(new CartController);
        host(QUrl());
        openChoice(true);
        m_page.click(item("newFriendCouponTile"));
        // The first creation must be running before the second call is made, or that call could be
        // the one that starts it. The null check is needed because the tile's click is what
        // registers the controller.
        QTRY_VERIFY(wallet() && wallet()->creatingCoupon());
        wallet()->createCoupon(true); // a second tap while it runs
        QTRY_VERIFY_WITH_TIMEOUT(!wallet()->creatingCoupon(), 5000);
        QTRY_COMPARE(f.shown().size(), 1);
        QCOMPARE(dialogChildren(), QStringList{"TypesFriendCoupon"}); // the choice stays
        // Longer than the reply's delay of 1500 ms, so a late answer or a repeated request would
        // have shown itself before the count is taken.
        QTest::qWait(1600);
        QCOMPARE(f.requestsTo("coupon/create_friends_coupon").size(), 1);
    }

    void homeStripAndSheet()
    {
        // The coupons are fetched through the network service, so the strip gets them in the shape
        // the home reply has.
        const auto reply = PEXA_AWAIT(locator().get<NetworkService>().getwithTokenReply(QStringLiteral("home")));
        QVERIFY(reply && reply->succeeded());
        const QVariantList coupons =
            reply->json().toObject().value("data").toObject().value("coupons").toArray().toVariantList();
        QCOMPARE(coupons.size(), 3);
        QVERIFY(m_page.showQml(QStringLiteral("StripHost.qml"), kStripHost, QSize(1280, 800)));
        // The list is set after the scene is up, so the entries come from a change of the property
        // and have to be waited for.
        m_page.root()->setProperty("coupons", coupons);
        QTRY_COMPARE(visibleNamed("homeCouponText").size(), 3);
        const QList<QQuickItem *> texts = visibleNamed("homeCouponText");
        const QString kd = translate("KD");
        QCOMPARE(texts[0]->property("text").toString(),
                 "5 " + kd + " " + (m_lang == "en" ? QString("Welcome discount") : QString("خصم الترحيب")));
        QVERIFY(texts[1]->property("text").toString().startsWith("20 % "));
        QVERIFY(texts[2]->property("text").toString().startsWith("10 % "));
        // An Arabic title in either interface is set in the Arabic font.
        QCOMPARE(texts[1]->property("font").value<QFont>().family(), QString("Al-Jazeera"));
        QCOMPARE(visibleNamed("myCouponsLink").size(), 1);
        // The division is between integers: 1280 / 95 gives 13, so three coupons make 39 dashes.
        QCOMPARE(visibleNamed("dash").size(), 3 * (1280 / 95));
        m_page.verifyNamedControls();
        m_page.shot("coupons-home-strip");

        m_page.click(visibleNamed("homeCouponEntry")[0]);
        QTRY_VERIFY(shown("homeCouponSheet"));
        QCOMPARE(text("homeCouponValue"), QString("5KD"));
        QVERIFY(!text("homeCouponDescription").contains("\r\n"));
        settle();
        m_page.shot("coupons-home-sheet");
        m_page.click(item("homeCouponCard"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("WELCOME5"));
        QVERIFY(shown("homeCouponSheet")); // stays open
        // A click on the card copies the code but leaves the sheet open, so the overlay is emptied
        // before another entry can be clicked.
        Overlay::instance().reset();
        m_page.click(visibleNamed("homeCouponEntry")[2]);
        QTRY_VERIFY(shown("homeCouponSheet"));
        // The same coupon reads "10 % " in the strip above.
        QCOMPARE(text("homeCouponValue"), QString("10KD")); // absent: dinars here
        Overlay::instance().reset();

        // A visitor sees no link.
        constans().setToken(QString());
        // The link goes when the token is emptied, with no reload of the scene, and returns when
        // the token is set again.
        QTRY_COMPARE(visibleNamed("myCouponsLink").size(), 0);
        constans().setToken("student-token-101");
        QTRY_COMPARE(visibleNamed("myCouponsLink").size(), 1);
        m_page.click(visibleNamed("myCouponsLink")[0]);
        QCOMPARE(Router::instance().current(), QString(routes::coupon));
    }
};

QTEST_MAIN(TestCouponPages)
#include "tst_couponpages.moc"
