/*
 * Takes the cart's shipping block, the address form and the request-delivery sheet through their
 * steps, and compares the drawn items, the CartController and the requests the test server
 * received. One test opens the real cart page. The others show an empty host, put a CartController
 * in the registry themselves and work on the dialogs that the overlay draws over it. Choices made
 * on the page change the controller, which asks the server for new prices, so most checks wait for
 * the controller first and then for the items.
 */
#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/course/CourseController.h"
#include "student/home/HomeController.h"

#include <QQuickItem>
#include <QtTest>

namespace {

// The last entry of the list is the dialog on top. With no dialog open the result is an empty
// string, so a waiting comparison can call this before the dialog exists.
QString viewOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QString() : d.last().toMap().value("view").toString();
}
// The properties given to the top dialog, or an empty map when none is open. What is meant for the
// content inside it sits one level deeper, under childProperties.
QVariantMap propsOfTop()
{
    const QVariantList d = Overlay::instance().dialogs();
    return d.isEmpty() ? QVariantMap() : d.last().toMap().value("properties").toMap();
}
} // namespace

// The cart's shipping block, the address form and the request-delivery
// sheet on the stand-in (student 102: a cart of notes, two branches, one
// without a position), in the language of PEXA_TEST_LANG.
class DeliveryPagesTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    bool english() const { return m_lang == QLatin1String("en"); }
    // Without an argument the host stays empty, which is enough for tests that look just at
    // dialogs. With one, the text is shown as a page with the cart module imported.
    bool show(const QByteArray &page = {})
    {
        const QSize size(1280, 900);
        return page.isEmpty() ? m_page.showPage({}, size) : m_page.showPage({"Pexa.Student.Cart"}, page, size);
    }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // A name that is not found counts as not shown, and text() gives an empty string for it, so
    // both can be used inside a waiting check.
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
    // Looked up on each call instead of being kept, because tests register a new cart controller
    // of their own.
    CartController *cart() const { return ControllerRegistry::instance().find<CartController>(); }
    void openCart()
    {
        f.signIn(QStringLiteral("student-token-102"));
        QVERIFY(Router::instance().toNamed("/Cart"));
        QVERIFY(show("Cart {}"));
        // The cart and the installment plan load separately, and both must be finished before the
        // shipping block is looked for.
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->cartLoading() && !cart()->installmentLoading(), 10000);
        QTRY_VERIFY(shown("shippingAddressWidget"));
    }
    // Brings the shipping block (or an item of it) into view of the cart's list.
    void scrollToBlock(const char *name = "shippingAddressWidget")
    {
        QQuickItem *block = item(name);
        // Climbs from the item to the nearest flickable around it. The class is tested by name
        // because its C++ type is private to Qt Quick. An item that is missing or lies in no
        // flickable ends the climb at null, and nothing is scrolled.
        QQuickItem *p = block;
        while (p && !p->inherits("QQuickFlickable"))
            p = p->parentItem();
        if (!p)
            return;
        const QPointF at = block->mapToItem(p->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        // Leaves 200 pixels above the item: one at 900 scrolls to 700, while one at 150 would give
        // -50 and is held at 0.
        p->setProperty("contentY", qMax(0.0, at.y() - 200));
        QTest::qWait(100);
    }
    void click(const char *name)
    {
        QQuickItem *i = item(name);
        // The name serves as the failure message, so the log tells which item was missing or
        // hidden.
        QVERIFY2(i && i->isVisible(), name);
        m_page.click(i);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server starts first because the tile address below needs its port. arg() fills in %1
        // and leaves {z}, {x} and {y} for the map to replace.
        QVERIFY(f.startServer());
        // The branch maps draw the stand-in's tiles.
        qputenv("PEXA_TILE_URL",
                QStringLiteral("http://127.0.0.1:%1/tiles/{z}/{x}/{y}.png").arg(f.server.port()).toUtf8());
    }
    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        // New controllers for each test and data row, so no profile or course state is carried
        // over from the one before.
        ControllerRegistry::instance().put(new HomeController);
        ControllerRegistry::instance().put(new CourseController);
        ControllerRegistry::instance().put(new MyDrawerController);
    }
    void cleanup()
    {
        m_page.reset();
        f.cleanup();
    }

    void theShippingBlockFollowsTheMethod()
    {
        openCart();
        scrollToBlock();
        // Two branches: both buttons, nothing below them yet.
        QVERIFY(shown("pickUpMethod"));
        QVERIFY(shown("deliveryMethod"));
        QVERIFY(!shown("addressCard"));
        QVERIFY(text("freeShippingLine").contains("40.000"));
        QVERIFY(text("notesValue").contains("6.750"));

        // Opening the cart has already sent such requests, so the number is noted before the click
        // and the reload is recognised by a higher one.
        const auto carts = f.requestsTo("carts").size();
        click("pickUpMethod");
        QTRY_COMPARE(cart()->method(), CartController::DeliveryMethod::PickUp);
        QTRY_VERIFY(shown("branch1"));
        // The plan, then the cart are reloaded; a new cart closes every card.
        QTRY_VERIFY(f.requestsTo("carts").size() > carts);
        // The reloaded cart closes the cards, so a card tapped before it is drawn would shut
        // again. The short wait lets the new cards settle first.
        QTest::qWait(200);
        click("branchHeader"); // the first card's
        // value(0) yields a default entry when the list is empty, so the wait can poll while the
        // cart is being replaced.
        QTRY_VERIFY(cart()->cartModel().pickupLocations.value(0).open);
        QTRY_VERIFY(shown("branchNotes"));
        QCOMPARE(text("branchNotes"), english() ? QString("Sunday to Thursday, 9 to 5")
                                                : QString::fromUtf8("من الأحد إلى الخميس، من 9 إلى 5"));
        QVERIFY(shown("branchMap"));
        // Any number open at once; the branch without notes or a position says so.
        scrollToBlock("branch0");
        // Each card has an item named branchHeader. Searching inside branch1 picks the second
        // card's, where the plain name gave the first.
        m_page.click(PageHarness::item(item("branch1"), "branchHeader"));
        QTRY_VERIFY(cart()->cartModel().pickupLocations.value(1).open);
        QVERIFY(cart()->cartModel().pickupLocations.value(0).open);
        QTRY_COMPARE(PageHarness::item(item("branch1"), "branchNotes")->property("text").toString(),
                     translate("no notes"));
        m_page.verifyNamedControls();
        m_page.shot("delivery-branch");

        m_page.settle(); // the opened cards laid out before the next tap
        click("deliveryMethod");
        QTRY_COMPARE(cart()->method(), CartController::DeliveryMethod::Delivery);
        QTRY_VERIFY(shown("addYourAddress"));
        QVERIFY(!shown("branch0"));
        QTRY_VERIFY(shown("addressCoins"));
        QVERIFY(text("addressCoins").startsWith("+4"));
        m_page.shot("delivery-no-address");

        // A complete address: its line, the phone after the code, "Add note".
        models::order::City city;
        city.id = 2;
        city.en = "Hawalli";
        city.ar = "حولي";
        cart()->selectCity(city);
        cart()->setStreet("5");
        cart()->setBuildingNumber("12");
        cart()->setFloor("3");
        cart()->setShippingPhone("99887766");
        PEXA_AWAIT(cart()->updateAddress(true)); // the cart priced for the city
        QTRY_VERIFY(shown("addressLine"));
        QTRY_COMPARE(text("shippingFee"), QString("1.250") + translate("KD"));
        // City, street, building and floor follow one another in this order. The avenue was not
        // set, and the line leaves no gap for it.
        QCOMPARE(text("addressLine"), (english() ? QString("Hawalli") : QString("حولي")) + " , 5 , 12 , 3 .");
        // The text begins with a left-to-right mark, which keeps the plus sign in front of the
        // code when the page runs from right to left.
        QCOMPARE(text("addressPhone"), QString::fromUtf8("\u200E+965 99887766"));
        QCOMPARE(text("addressNote"), translate("Add note"));
        // The phone row shows the form's field as it stands.
        cart()->setShippingPhone("99001122");
        QTRY_COMPARE(text("addressPhone"), QString::fromUtf8("\u200E+965 99001122"));
        m_page.shot("delivery-address");

        // The chosen method again: back to none, nothing loaded.
        const int sent = f.server.requests().size();
        click("deliveryMethod");
        QTRY_COMPARE(cart()->method(), CartController::DeliveryMethod::None);
        QTRY_VERIFY(!shown("addressCard"));
        QCOMPARE(f.server.requests().size(), sent);
    }

    void theFormMarksWhatIsMissing()
    {
        f.signIn(QStringLiteral("student-token-102"));
        // No cart page is opened here, so nothing else would provide the controller that cart()
        // looks up.
        ControllerRegistry::instance().put(new CartController);
        PEXA_AWAIT(ControllerRegistry::instance().find<MyDrawerController>()->myprofile());
        QVERIFY(show());
        cart()->onTapAddAddress();
        QTRY_VERIFY(shown("addressFormDialog"));
        QTRY_VERIFY(shown("cityBox")); // the profile's cities
        QVERIFY(!shown("defaultAddress"));
        QCOMPARE(text("saveAddress"), translate("Save"));
        m_page.verifyNamedControls();
        m_page.shot("delivery-form");

        m_page.settle(); // the form in its place before the tap
        click("saveAddress");
        // The flag turns false once the tap has been checked, so waiting for it also makes sure
        // that the validation has run.
        QTRY_VERIFY(!cart()->isValidateCity());
        QCOMPARE(f.shown(), QStringList{translate("please fill the required fields")});
        QVERIFY(item("streetField")->property("wrong").toBool());
        QVERIFY(item("buildingField")->property("wrong").toBool());
        // The avenue is empty as well but is not marked, which shows that it is optional.
        QVERIFY(!item("avenueField")->property("wrong").toBool());
        QVERIFY(shown("addressFormDialog"));
        // A refused save keeps the form open and sends nothing, so the profile stays as it was.
        QVERIFY(f.requestsTo("user/update").isEmpty());
        m_page.shot("delivery-form-red");
    }

    void yesLeadsThroughTheFormAndTheQuoteToCheckout_data()
    {
        // The quote further down is 2.000. A balance of 2.000 covers it exactly and ends in a
        // dialog, while the empty string leaves the balance unset and leads to the payment page.
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("ends");
        QTest::newRow("balance covers the fee: paid dialog") << "2.000"
                                                             << "dialog";
        QTest::newRow("nothing from the balance: payment page") << ""
                                                                << "page";
    }
    void yesLeadsThroughTheFormAndTheQuoteToCheckout()
    {
        QFETCH(QString, balance);
        QFETCH(QString, ends);
        f.signIn(QStringLiteral("student-token-102"));
        ControllerRegistry::instance().put(new CartController);
        auto *drawer = ControllerRegistry::instance().find<MyDrawerController>();
        // Both reads finish before the sheet opens, because the form that follows it fills its
        // phone from the account.
        PEXA_AWAIT(drawer->myprofile());
        PEXA_AWAIT(drawer->myprofileShort());
        QVERIFY(show());
        Overlay::instance().openDialog(
            "WindowsDialog", {{"childSource", "qrc:/qt/qml/Pexa/Student/Checkout/RequestDeliveryBottomSheet.qml"},
                              {"childProperties", QVariantMap{{"orderId", 705}}}});
        QTRY_VERIFY(shown("requestDeliverySheet"));
        m_page.verifyNamedControls();
        // Both rows draw the same sheet at this point, so one picture is enough.
        if (QTest::currentDataTag() == QLatin1String("balance covers the fee: paid dialog")) {
            m_page.shot("delivery-sheet");
        }
        click("requestDeliveryYes");
        QTRY_VERIFY(shown("addressFormDialog"));
        QVERIFY(!shown("requestDeliverySheet"));
        // The form has to carry the order's id and the mark of where it came from, because saving
        // the address goes on to the quote for that order.
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("fromRequestDelivery").toBool(), true);
        QCOMPARE(propsOfTop().value("childProperties").toMap().value("orderId").toLongLong(), 705);
        // The phone came from the account as the profile has none.
        QCOMPARE(cart()->shippingPhone(), QString("55500003"));

        // City, street and building are enough for this save: avenue and floor stay empty, and the
        // phone is already filled in.
        cart()->chooseCity(QVariantMap{{"id", 2}, {"en", "Hawalli"}, {"ar", "حولي"}});
        cart()->setStreet("5");
        cart()->setBuildingNumber("12");
        click("saveAddress");
        QTRY_COMPARE(Router::instance().current(), QString(routes::confirmation));
        QCOMPARE(f.requestsTo("user/update").size(), 1); // a first address goes to the profile
        // The first of two requests to this address. It carries check_shipping_fee 1 and asks for
        // the price, which the confirmation page then receives as its amount.
        const QJsonObject quote = f.lastBody("order/request_delivery");
        QCOMPARE(quote.value("order_id").toInt(), 705);
        QCOMPARE(quote.value("check_shipping_fee").toInt(), 1);
        const QVariantMap args = Router::instance().arguments();
        QCOMPARE(args.value("amount").toString(), QString("2.000"));
        QCOMPARE(args.value("fromRequestDelivery").toBool(), true);
        QCOMPARE(args.value("fromLocked").toBool(), true);
        QCOMPARE(args.value("fromUpgrade").toBool(), true);
        QCOMPARE(args.value("type").toString(), QString("SubCourse"));

        // Clears the dialogs opened so far, so that a CustomDialog found on top can come from
        // payDelivery() alone.
        Overlay::instance().reset();
        if (!balance.isEmpty())
            cart()->setBalanceUsed(balance);
        cart()->payDelivery(705);
        if (ends == QLatin1String("dialog"))
            QTRY_COMPARE(viewOfTop(), QString("CustomDialog"));
        else
            QTRY_COMPARE(Router::instance().current(), QString(routes::webViewContainer));
        // The quote and the payment make two requests, whichever way the row ends.
        QCOMPARE(f.requestsTo("order/request_delivery").size(), 2);
    }

    void noClosesTheSheet()
    {
        f.signIn(QStringLiteral("student-token-102"));
        ControllerRegistry::instance().put(new CartController);
        QVERIFY(show());
        Overlay::instance().openDialog(
            "WindowsDialog", {{"childSource", "qrc:/qt/qml/Pexa/Student/Checkout/RequestDeliveryBottomSheet.qml"},
                              {"childProperties", QVariantMap{{"orderId", 705}}}});
        QTRY_VERIFY(shown("requestDeliverySheet"));
        click("requestDeliveryNo");
        // The whole overlay must be empty, so the address form has not opened in the sheet's place
        // either.
        QTRY_VERIFY(Overlay::instance().dialogs().isEmpty());
        QVERIFY(f.requestsTo("order/request_delivery").isEmpty());
    }
};

QTEST_MAIN(DeliveryPagesTest)
#include "tst_deliverypages.moc"
