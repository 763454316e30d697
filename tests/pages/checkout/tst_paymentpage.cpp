/*
 * Loads the payment page in a real web view, lets the local server play the payment provider, and
 * checks what follows from the address the view ends on. A completed payment shows the paid card
 * and books a timed return home; a failed or cancelled one shows the unpaid card and leads back to
 * the cart. Tests start either with openPage(), which puts a link straight on the route, or with
 * orderThatMovesTo(), which sends an order through the cart first. Routes, dialogs and booked
 * returns are shared by the whole process, so init() and cleanup() reset them around each test.
 */
#include "Await.h"
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/values/Constans.h"
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/time/Clock.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/cart/PaymentDialogs.h"
#include "student/checkout/PaymentPage.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// Qt WebEngine has to be initialised before the application object exists. QTEST_MAIN creates that
// object inside main(), so the call is hooked in to run earlier, while the program is being
// loaded.
static void startWebEngine() { QtWebEngineQuick::initialize(); }
Q_CONSTRUCTOR_FUNCTION(startWebEngine)

// The payment page over the stand-in's payment page, and the checkout
// pop-ups, in a real window on the X display, in the language of PEXA_TEST_LANG.
class TestPaymentPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;
    // Made anew in init() and handed to the registry. This pointer is for reading and setting only
    // and is cleared before the fixture's cleanup, so that it does not dangle between tests.
    CartController *m_cart = nullptr;

    // Null after "unload", so whatever builds on it must wait for a page or check for one.
    QQuickItem *page() const { return m_page.root()->property("page").value<QQuickItem *>(); }
    QObject *webView() const { return PageHarness::object(page(), QStringLiteral("paymentWebView")); }
    // The view name of the last dialog in the list, which is the one on top, or an empty text when
    // none is open.
    QString topView() const
    {
        const QVariantList d = Overlay::instance().dialogs();
        return d.isEmpty() ? QString() : d.last().toMap().value("view").toString();
    }

    void openPage(const QString &link, const QString &title = QStringLiteral("processing"))
    {
        // The old page goes first, so that it does not react while the routes are reset. The cart
        // is then put below the payment page, which gives a failed payment a page to return to.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::cart));
        Router::instance().toNamed(QString(routes::webViewContainer), {{"paymentLink", link}, {"title", title}});
        loadRoutePage();
    }
    // The page of the route on top, as the root view would build it.
    void loadRoutePage()
    {
        // The link and title are read from the top route and not handed over here, so the route
        // must be in place before this is called. Unloading first makes sure a new page is built
        // even when the source stays the same.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        m_page.root()->setProperty("pageSource", RouteTable::page(QStringLiteral("Pexa.Student.Checkout"),
                                                                  QStringLiteral("WebViewContainer.qml")));
        QMetaObject::invokeMethod(m_page.root(), "load");
    }
    QString link(int order, const QString &gateway = QStringLiteral("upayments")) const
    {
        return QStringLiteral("http://127.0.0.1:%1/payments/%2?gateway=%3&lang=%4")
            .arg(f.server.port())
            .arg(order)
            .arg(gateway, m_lang);
    }
    // The stand-in's gateway page, on the host name "localhost".
    QString gateway(int order, const QString &query = {}) const
    {
        // Same server and port as link(), but another host name, so the web view sees a foreign
        // site. The query goes in with the last arg() call, which fills both places in one pass;
        // an encoded "%3A" in it is therefore not taken for a place marker.
        return QStringLiteral("http://localhost:%1/pay/upayments/%2?lang=%3%4")
            .arg(f.server.port())
            .arg(order)
            .arg(m_lang, query.isEmpty() ? QString() : QLatin1Char('&') + query);
    }
    QString currentUrl() const
    {
        // Taken from the page's own state, not from the web view, so tests wait for the address
        // the page has taken note of. Empty while no page is loaded.
        PaymentPageState *state = page() ? page()->findChild<PaymentPageState *>() : nullptr;
        return state ? state->currentUrl() : QString();
    }
    int paidDialogs() const
    {
        // Counts by the frame's name: the paid card uses "CustomDialog", the unpaid one
        // "WindowsDialog". Each match adds 1, so a doubled paid card gives 2.
        int n = 0;
        for (const QVariant &d : Overlay::instance().dialogs())
            n += d.toMap().value("view").toString() == QLatin1String("CustomDialog");
        return n;
    }
    // An order whose reply sends the stand-in's gateway page, which moves to `result` by itself.
    void orderThatMovesTo(const QString &result, int order)
    {
        f.signIn();
        // The scripted reply replaces the server's own and sends the web view to the gateway page;
        // "auto=" names the result it moves to without a click. Order id and coins are what the
        // paid card shows later.
        QVERIFY(f.script("order/create",
                         QJsonObject{{"success", true},
                                     {"message", ""},
                                     {"data", QJsonObject{{"payment_link", gateway(order, "auto=" + result)},
                                                          {"coins", 5},
                                                          {"order_ids", QJsonArray{order}}}}}));
        Router::instance().reset();
        Router::instance().toNamed(QString(routes::cart));
        PEXA_AWAIT(m_cart->createOrder());
        // createOrder() has opened the route by itself. The host window does not follow the
        // router, so the page still has to be loaded by hand below.
        QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
        QCOMPARE(Router::instance().arguments().value("title").toString(), QString("processing"));
        loadRoutePage();
    }
    void waitForPage()
    {
        // Both conditions are needed: before the load starts, "loading" is false as well, but the
        // progress is not yet 100. The long limit leaves room for the browser engine to start.
        QTRY_VERIFY_WITH_TIMEOUT(webView() && !webView()->property("loading").toBool()
                                     && webView()->property("loadProgress").toInt() == 100,
                                 20000);
    }
    void clickInPage(const QString &id)
    {
        // The script runs in the browser's own process and this call returns at once, so callers
        // have to wait for the effect.
        QMetaObject::invokeMethod(webView(), "runJavaScript",
                                  Q_ARG(QString, QStringLiteral("document.getElementById('%1').click()").arg(id)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
        m_lang = PageHarness::lang();
        QVERIFY(f.startServer());
        // The window is shown once and kept for all tests; only the page inside it is loaded and
        // unloaded.
        QVERIFY(m_page.show(QUrl::fromLocalFile(QStringLiteral(PEXA_CHECKOUT_HOST)), QSize(1280, 800)));
    }
    void init()
    {
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        // Fixes the wide layout, so that what is visible does not depend on an earlier value.
        Constans::instance().setIsLargeScreen(true);
        ControllerRegistry::instance().put(new MyDrawerController);
        m_cart = ControllerRegistry::instance().put(new CartController);
    }
    void cleanup()
    {
        // The page goes before the controllers it uses. Booked returns are cancelled too, or one
        // test's return could change the route in the next.
        QMetaObject::invokeMethod(m_page.root(), "unload");
        cart::cancelHomeReturns();
        m_cart = nullptr;
        f.cleanup();
    }
    void cleanupTestCase() { QMetaObject::invokeMethod(m_page.root(), "unload"); }

    void anOrderPaysOnTheGatewayAndLeadsHome()
    {
        // Must exist before the payment completes, so that the return is booked on this clock and
        // not on the real one.
        ScopedManualClock clock;
        orderThatMovesTo("completed", 801);
        waitForPage();
        QTRY_VERIFY_WITH_TIMEOUT(currentUrl().contains("/payment/completed"), 20000);
        QTRY_VERIFY(m_page.item(m_page.root(), "successfullyPaid"));
        QCOMPARE(paidDialogs(), 1);
        // The number comes from the order's reply, not from the web page: the scripted id 801 must
        // appear on the card.
        QVERIFY(m_page.itemWithText(QStringLiteral("%1 #801").arg(translate("Subscription"))));
        QCOMPARE(cart::pendingHomeReturns(), 1);

        // A second "completed" address adds nothing.
        QMetaObject::invokeMethod(webView(), "runJavaScript",
                                  Q_ARG(QString, QStringLiteral("location.href = '/pay/upayments/801/payment/"
                                                                "completed?again=1'")));
        // The address differs only in its query and is a second result for the same order, as a
        // reload on the provider's side could cause.
        QTRY_VERIFY_WITH_TIMEOUT(currentUrl().contains("again=1"), 20000);
        // Real time, not the manual clock: a second card would need a moment to open, and
        // comparing at once would miss it.
        QTest::qWait(200);
        QCOMPARE(paidDialogs(), 1);
        QCOMPARE(cart::pendingHomeReturns(), 1);

        // Checks the limit exactly: at 4999 ms the payment page is still on top, and one more
        // millisecond makes the 5 s full.
        clock.advance(std::chrono::milliseconds(4999));
        QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
        clock.advance(std::chrono::milliseconds(1));
        // The whole stack is compared: home stands alone, so going back cannot lead to the
        // finished payment.
        QCOMPARE(Router::instance().names(), QStringList{QString(routes::home)});
        // The paid card left with the pages it covered.
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        // The dialog list is empty at once, while the card's item goes only when the event loop
        // runs, hence the wait.
        QTRY_VERIFY(!m_page.item(m_page.root(), "successfullyPaid"));
    }

    // Not paid: the unpaid card, and back to the page that sent the payment, which pays again.
    void aFailedGatewayShowsUnpaidAndReturnsToTheCheckout()
    {
        ScopedManualClock clock;
        orderThatMovesTo("failed", 802);
        waitForPage();
        QTRY_VERIFY_WITH_TIMEOUT(currentUrl().contains("/payment/failed"), 20000);
        QTRY_VERIFY(m_page.item(m_page.root(), "paymentStats"));
        QCOMPARE(paidDialogs(), 0);
        QTRY_COMPARE(Router::instance().current(), QString(routes::cart));
        // Depth 1 means the payment page was removed and the cart below it uncovered, not a second
        // cart opened on top.
        QCOMPARE(Router::instance().depth(), 1);
        // After 5 s the unpaid card has closed by itself. No return home was booked, so the user
        // stays in the cart.
        clock.advance(std::chrono::milliseconds(5000));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(cart::pendingHomeReturns(), 0);
    }

    void theReturnAddressInAGatewaysQueryIsNoResult()
    {
        // A provider's address may carry the return address as a parameter. The word "completed"
        // then stands in the query while the page is still the payment form, and must not count as
        // a result.
        const QString back = QStringLiteral("http://127.0.0.1:%1/payments/803/completed").arg(f.server.port());
        openPage(gateway(803, "return=" + QString::fromLatin1(QUrl::toPercentEncoding(back))));
        waitForPage();
        // Leaves time for a wrongly opened card to show; the visible back button then tells that
        // the page still treats this as the provider's.
        QTest::qWait(300);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QVERIFY(m_page.item("paymentBack")->isVisible());
    }

    void goToSubscriptionsCancelsThePagesReturn()
    {
        ScopedManualClock clock;
        orderThatMovesTo("completed", 804);
        waitForPage();
        QTRY_VERIFY_WITH_TIMEOUT(m_page.itemWithText(translate("go to Subscriptions")), 20000);
        QCOMPARE(cart::pendingHomeReturns(), 1);
        // The button has to cancel the booked return as well as change the route, otherwise the
        // user would be taken from the subscriptions to home a few seconds later.
        m_page.click(m_page.itemWithText(translate("go to Subscriptions")));
        QTRY_COMPARE(Router::instance().current(), QString(routes::subscriptions));
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(cart::pendingHomeReturns(), 0);
        // One second beyond the 5 s, so a return that was still booked would have shown.
        clock.advance(std::chrono::milliseconds(6000));
        QCOMPARE(Router::instance().current(), QString(routes::subscriptions));
    }

    void theReturnOutlivesThePage()
    {
        ScopedManualClock clock;
        orderThatMovesTo("completed", 805);
        waitForPage();
        QTRY_VERIFY_WITH_TIMEOUT(m_page.item(m_page.root(), "successfullyPaid"), 20000);
        // Takes away all that could hold the timer: the card, the page and its route. The return
        // must still fire after 5 s, so it cannot belong to any of them.
        Overlay::instance().reset();
        QMetaObject::invokeMethod(m_page.root(), "unload");
        Router::instance().back();
        clock.advance(std::chrono::milliseconds(5000));
        QCOMPARE(Router::instance().names(), QStringList{QString(routes::home)});
    }

    void theCheckoutFailedDialog()
    {
        QMetaObject::invokeMethod(m_page.root(), "unload");
        // "WindowsDialog" is the frame; the content is named by its address, and its properties
        // travel in a map of their own.
        Overlay::instance().openDialog(
            "WindowsDialog", {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/SelectMethodAlertDialog"},
                              {"childProperties", QVariantMap{{"message", translate("Please specify how you will "
                                                                                    "receive the paper notes")}}}});
        QTRY_VERIFY(m_page.item(m_page.root(), "selectMethodAlertDialog"));
        QVERIFY(m_page.item(m_page.root(), "checkoutFailedAnimation")->isVisible());
        m_page.shot("payment-checkout-failed");
        // A click on the message is enough to close the dialog.
        m_page.click(m_page.item(m_page.root(), "selectMethodMessage"));
        QTRY_COMPARE(Overlay::instance().dialogCount(), 0);
    }

    void thePaidDialogsCoinsLine_data()
    {
        QTest::addColumn<QJsonValue>("coins");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("won");
        // Absent and zero are different cases: without the key the line says only
        // "Congratulations", with 0 it is hidden, and with 12 it names the coins won.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true << false;
        QTest::newRow("0") << QJsonValue(0) << false << false;
        QTest::newRow("12") << QJsonValue(12) << true << true;
    }
    void thePaidDialogsCoinsLine()
    {
        QFETCH(QJsonValue, coins);
        QFETCH(bool, shown);
        QFETCH(bool, won);
        const QString text = won ? translate("Congratulations, you have won") + "\n 12 " + translate(" coins")
                                 : translate("Congratulations");
        QMetaObject::invokeMethod(m_page.root(), "unload");
        QJsonObject data{{"order_ids", QJsonArray{901, 902}}};
        // The undefined value stands for a reply without the key, so the key is left out
        // altogether.
        if (!coins.isUndefined())
            data.insert("coins", coins);
        // The order is read from JSON text, as a server's reply would be, so the test also covers
        // how the reader treats the absent key.
        auto order = models::readData<models::order::Order>(
            QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
        QVERIFY(order.ok());
        m_cart->setOrder(*order.value);
        cart::showPaidDialog(false, true);
        QTRY_VERIFY(m_page.item(m_page.root(), "paidCoins"));
        QQuickItem *line = m_page.item(m_page.root(), "paidCoins");
        QCOMPARE(line->isVisible(), shown);
        // A hidden line's text does not matter and is not compared.
        if (shown)
            QCOMPARE(line->property("text").toString(), text);
        int rows = 0;
        // Walks the whole tree of items. A std::function is used because the lambda has to call
        // itself, which it can do only through a named variable it captures. Order ids 901 and 902
        // must give two rows.
        std::function<void(QQuickItem *)> count = [&](QQuickItem *i) {
            rows += i->objectName() == QLatin1String("paidOrder");
            for (QQuickItem *c : i->childItems())
                count(c);
        };
        count(m_page.root());
        QCOMPARE(rows, 2);
    }

    void payLeadsToThePaidDialogAndHome()
    {
        ScopedManualClock clock;
        models::order::Order order;
        order.coins = 5;
        order.orderIds = {701};
        // openPage() sends no order, so the cart is given one by hand; the paid card takes its id,
        // 701, from there.
        m_cart->setOrder(order);
        openPage(link(701));
        waitForPage();
        // The title is shown translated and in capitals; Arabic has no capitals, so there only the
        // translation shows.
        QCOMPARE(m_page.item("paymentTitle")->property("text").toString(),
                 m_lang == QLatin1String("en") ? QString("PROCESSING") : QString::fromUtf8("جارٍ المعالجة"));
        QVERIFY(m_page.item("paymentBack")->isVisible()); // a provider's page
        m_page.verifyNamedControls();
        m_page.shot("payment-page");

        clickInPage("pay");
        QTRY_COMPARE_WITH_TIMEOUT(topView(), QString("CustomDialog"), 20000);
        QTRY_VERIFY(m_page.item(m_page.root(), "successfullyPaid"));
        // The paid card is marked to stay open; it goes when the return home comes due or a button
        // is pressed.
        QVERIFY(Overlay::instance().dialogs().last().toMap().value("keepOpen").toBool());
        QVERIFY(!m_page.item("paymentBack")->isVisible()); // the server's own result page
        QTRY_VERIFY(m_page.itemWithText(translate("go to Subscriptions")));
        QVERIFY(m_page.itemWithText(QStringLiteral("%1 #701").arg(translate("Subscription"))));
        m_page.shot("payment-paid");
        QCOMPARE(Overlay::instance().dialogCount(), 1);

        // 4900 + 100 ms make the 5 s of the return: before that the payment page is still the top
        // route, afterwards only home is left.
        clock.advance(std::chrono::milliseconds(4900));
        QCOMPARE(Router::instance().current(), QString(routes::webViewContainer));
        clock.advance(std::chrono::milliseconds(100));
        QCOMPARE(Router::instance().current(), QString(routes::home));
        QCOMPARE(Router::instance().depth(), 1);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QTRY_VERIFY(!m_page.item(m_page.root(), "successfullyPaid"));
    }

    void cancelShowsUnpaidThatClosesItself()
    {
        ScopedManualClock clock;
        // Another gateway and title: the provider's name is shown in capitals in both languages,
        // so one expected text is enough.
        openPage(link(702, QStringLiteral("MyFatoorah")), QStringLiteral("myfatoora"));
        waitForPage();
        QCOMPARE(m_page.item("paymentTitle")->property("text").toString(), QString("MYFATOORA"));
        clickInPage("cancel");
        // The unpaid card sits in the other frame, so the name of the top dialog already tells the
        // two results apart.
        QTRY_COMPARE_WITH_TIMEOUT(topView(), QString("WindowsDialog"), 20000);
        QTRY_VERIFY(m_page.item(m_page.root(), "paymentStats"));
        m_page.shot("payment-unpaid");
        QCOMPARE(Overlay::instance().dialogCount(), 1);                    // no paid dialog
        QTRY_COMPARE(Router::instance().current(), QString(routes::cart)); // where it is paid again
        clock.advance(std::chrono::milliseconds(5000));
        QCOMPARE(Overlay::instance().dialogCount(), 0);
    }

    void aLinkThatIsNotHttpsIsNotLoaded()
    {
        // The spy has to be listening before the page is opened, because the message may be sent
        // while it loads.
        QSignalSpy shown(&Overlay::instance(), &Overlay::messageShown);
        openPage(QStringLiteral("file:///etc/passwd"));
        QTRY_VERIFY(webView());
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(), translate("The payment page could not be opened"));
        // The web view exists but was given no address: the link is turned down before it gets
        // that far, and the user sees one message.
        QVERIFY(webView()->property("url").toUrl().isEmpty());
    }

    void thePaidDialogLeadsHomeOrToSubscriptions()
    {
        {
            // Each half has a clock of its own in its own block, so nothing booked in the first
            // can fire in the second.
            ScopedManualClock clock;
            Router::instance().reset();
            Router::instance().toNamed(QString(routes::cart));
            cart::showPaidDialog(true, false);
            QTRY_VERIFY(m_page.item(m_page.root(), "successfullyPaid"));
            // Called with these arguments, the card leads home after half a second, not after the
            // 5 s of the payment page.
            clock.advance(std::chrono::milliseconds(500));
            QCOMPARE(Router::instance().current(), QString(routes::home));
            QCOMPARE(Overlay::instance().dialogCount(), 0);
            QTRY_VERIFY(!m_page.item(m_page.root(), "successfullyPaid"));
        }
        {
            ScopedManualClock clock;
            Router::instance().reset();
            Router::instance().toNamed(QString(routes::cart));
            cart::showPaidDialog(true, false);
            QTRY_VERIFY(m_page.itemWithText(translate("go to Subscriptions")));
            m_page.click(m_page.itemWithText(translate("go to Subscriptions")));
            QTRY_COMPARE(Router::instance().current(), QString(routes::subscriptions));
            QCOMPARE(Router::instance().arguments().value("value").toBool(), true);
            QCOMPARE(Overlay::instance().dialogCount(), 0);
            // Twice the half second, so a return that the button had not cancelled would have left
            // the subscriptions by now.
            clock.advance(std::chrono::milliseconds(1000));
            QCOMPARE(Router::instance().current(), QString(routes::subscriptions));
        }
    }

    void popUps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("item");
        // The first text picks the branch in the test and also names the picture; the second is
        // the object name to wait for.
        QTest::newRow("address form") << "address-form"
                                      << "addressFormDialog";
        QTest::newRow("withdraw sure") << "withdraw-sure"
                                       << "withdrawSureSheet";
        QTest::newRow("withdraw warning") << "withdraw-warning"
                                          << "withdrawSheet";
        QTest::newRow("withdraw result") << "withdraw-result"
                                         << "withdrawPopUp";
        QTest::newRow("sorry friend coupon") << "sorry-friend-coupon"
                                             << "sorryFriendCoupon";
    }
    void popUps()
    {
        QFETCH(QString, name);
        QFETCH(QString, item);
        QMetaObject::invokeMethod(m_page.root(), "unload");
        const QString base = QStringLiteral("qrc:/qt/qml/Pexa/Student/Cart/");
        // Wraps a sheet in the common frame. The address is completed here, so the branches give
        // only the sheet's name and its values.
        const auto child = [&](const QString &view, const QVariantMap &props) {
            Overlay::instance().openDialog("WindowsDialog", {{"childSource", base + view}, {"childProperties", props}});
        };
        if (name == "address-form") {
            // This dialog is opened by the cart itself, through the same call as its button, with
            // a street already filled in; the others are opened directly.
            m_cart->setStreet("5");
            m_cart->onTapAddAddress();
        } else if (name == "withdraw-sure") {
            child("WithdrawSureBottomSheet", {{"orderId", 701}, {"refundedAmount", "20.000"}, {"status", "2"}});
        } else if (name == "withdraw-warning") {
            child("WithdrawBottomSheet", {{"orderId", 701}, {"refundedAmount", "20.000"}, {"status", "2"}});
        } else if (name == "withdraw-result") {
            child("WithdrawPopUp",
                  {{"message", m_lang == "en" ? "Your subscription was withdrawn" : "تم سحب اشتراكك"}});
        } else {
            // "CustomDialog" takes its content as "body", with an image beside it, where the other
            // frame takes a child source.
            Overlay::instance().openDialog(
                "CustomDialog", {{"image", "assets/images/care_icon.svg"}, {"body", base + "SorryFriendCoupon"}});
        }
        QTRY_VERIFY(m_page.item(m_page.root(), item));
        QVERIFY(m_page.item(m_page.root(), item)->isVisible());
        m_page.verifyNamedControls();
        m_page.shot(name);
    }

    void theSureSheetLeadsToTheWarningAndTheRefund()
    {
        QMetaObject::invokeMethod(m_page.root(), "unload");
        Overlay::instance().openDialog("WindowsDialog",
                                       {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/WithdrawSureBottomSheet"},
                                        {"childProperties", QVariantMap{{"orderId", 701}, {"status", "3"}}}});
        QTRY_VERIFY(m_page.item(m_page.root(), "withdrawQuestion"));
        // The order's id is joined to the translated question, so the user sees which subscription
        // is meant.
        QCOMPARE(m_page.item(m_page.root(), "withdrawQuestion")->property("text").toString(),
                 translate("Are You Sure You Want Withdraw Subscription #") + "701");
        m_page.click(m_page.item(m_page.root(), "withdrawSureYes"));
        QTRY_VERIFY(m_page.item(m_page.root(), "withdrawSheet"));
        // The sure sheet was replaced, not covered: with the warning open there is still just one
        // dialog.
        QCOMPARE(Overlay::instance().dialogCount(), 1);
        // Status 3 cannot be refunded: only "Cancel".
        QVERIFY(!m_page.item(m_page.root(), "withdrawYes")->isVisible());
        // The second button stays as the only way on, so it must read as a plain "Cancel".
        QCOMPARE(m_page.item(m_page.root(), "withdrawNo")->property("label").toString(), translate("Cancel"));
    }
};

QTEST_MAIN(TestPaymentPage)
#include "tst_paymentpage.moc"
