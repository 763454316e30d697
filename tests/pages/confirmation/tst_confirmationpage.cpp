/*
 * Loads the checkout page in a QML harness against a local scripted server, presses its controls
 * and compares the resulting requests, dialogs and text with fixed values. A test goes through
 * open(), which signs in, stacks the routes and shows the page; payNow() and agree() then press
 * the buttons, and the fixture's request log or the cart's state gives the outcome. The router,
 * overlay, language store and controller registry are singletons shared by the tests, so init()
 * and cleanup() bracket each run. Scripted replies must be set before open(), because the page's
 * loads happen there.
 */
#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/ConfirmationState.h"

#include <QQuickItem>
#include <QtTest>

// The checkout page on the stand-in, in the language of PEXA_TEST_LANG: what
// Pay Now and Agree send, read back from the stand-in's request log.
class TestConfirmationPage : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    QString m_lang;

    // Looked up again on each call instead of being cached. The result can be null, which loaded()
    // allows for; the tests use it directly once open() has run.
    CartController *cart() const { return ControllerRegistry::instance().find<CartController>(); }
    QQuickItem *item(const char *name) const { return m_page.item(QLatin1String(name)); }
    // False for a hidden item and also for a name that is not found, so after renaming an item in
    // the QML check the negative uses too.
    bool shown(const char *name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible();
    }
    // A missing item gives an empty string, so a comparison with expected text fails with a
    // readable message instead of crashing.
    QString text(const char *name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QString();
    }
    ConfirmationState *pageState() const
    {
        QQuickItem *p = item("confirmationPage");
        return p ? p->property("pageState").value<ConfirmationState *>() : nullptr;
    }
    // No cart yet counts as not loaded, which lets open() poll this from the start. The four loads
    // finish independently, so all of their flags have to be down.
    bool loaded() const
    {
        CartController *c = cart();
        return c && !c->couponsLoading() && !c->coinsLoading() && !c->balanceLoading() && !c->termsLoading();
    }
    // "/Confirmation" on the stack with these arguments, its page shown and its loads done.
    void open(const QVariantMap &args, bool waitForLoads = true,
              const std::optional<models::installments::Installments> &plan = std::nullopt)
    {
        f.signIn();
        // The cart route goes underneath first: backRemovesOneRoute() expects to land on it.
        QVERIFY(Router::instance().toNamed(QString(routes::cart)));
        // Set before the confirmation route is pushed, so the plan is already in the cart when the
        // page is built.
        if (plan)
            cart()->setInstallments(*plan);
        QVERIFY(Router::instance().toNamed(QString(routes::confirmation), args));
        // The QML is created without properties; the arguments were handed to the route above.
        QVERIFY(m_page.showPage({"Pexa.Student.Checkout"}, "Confirmation {}", QSize(1280, 800)));
        QVERIFY(pageState());
        if (waitForLoads)
            QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
        // Runs the event loop briefly so that pending updates settle before a test clicks or
        // reads.
        QTest::qWait(50);
    }
    // Counts open dialogs by the end of their "body" property, so whatever path stands before the
    // name does not matter. A dialog without that property converts to an empty string and is not
    // counted.
    int termsDialogs() const
    {
        int n = 0;
        for (const QVariant &d : Overlay::instance().dialogs())
            if (d.toMap().value("properties").toMap().value("body").toString().endsWith("CartTermsDialogWidget"))
                ++n;
        return n;
    }
    // Asserts nothing about the result, because some tests expect the terms to open and others
    // expect Pay Now to be stopped or to pay directly.
    void payNow()
    {
        m_page.click(item("payNowButton"));
        QTest::qWait(50);
    }
    // Waits for the button first, since the terms dialog may not be visible yet when payNow()
    // returns.
    void agree()
    {
        QTRY_VERIFY(shown("agreeButton"));
        m_page.click(item("agreeButton"));
        QTest::qWait(50);
    }

private Q_SLOTS:
    // Runs once, so the server is shared by the tests, while init() and cleanup() run around each
    // test and each data row.
    void initTestCase()
    {
        QVERIFY(f.startServer());
        m_page.setShotJoint(u'-'); // the names the docs' pictures have
    }

    void init()
    {
        m_lang = PageHarness::lang();
        QVERIFY(f.init());
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        ControllerRegistry::instance().put(new MyDrawerController);
    }

    void cleanup()
    {
        m_page.reset();
        // The joiner set by activeClassJoin() captures a local list by reference. It must be
        // cleared here, which happens after a failed test too, or a later call would write to a
        // list that no longer exists.
        checkout::setActiveClassJoiner({});
        f.cleanup();
    }

    // Each row gives the route arguments, the first instalment amount, the endpoint expected and
    // its exact body. The bodies are compared whole, so an additional key fails just as a missing
    // one does.
    void dispatch_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        const QString m = "myfatoora";
        QTest::newRow("order, first amount 0")
            << QVariantMap{{"amount", "45.5"}} << "0"
            << "order/create"
            << QJsonObject{{"coins", "0.00"}, {"balance", "0.00"}, {"installment_option_id", 0}, {"method", m}};
        // Differs from the row above only in the first amount: "0" leaves first_installment_amount
        // out of the body, while "25.5" adds it as a string.
        QTest::newRow("order, first amount 25.5") << QVariantMap{{"amount", "45.5"}} << "25.5"
                                                  << "order/create"
                                                  << QJsonObject{{"coins", "0.00"},
                                                                 {"balance", "0.00"},
                                                                 {"installment_option_id", 0},
                                                                 {"first_installment_amount", "25.5"},
                                                                 {"method", m}};
        // fromUpgrade is tested before fromLocked.
        QTest::newRow("attendance upgrade")
            << QVariantMap{{"amount", "12"},
                           {"type", "Attendance"},
                           {"fromLocked", true},
                           {"fromUpgrade", true},
                           {"courseId", 3}}
            << "0"
            << "order/attendance_upgrade" << QJsonObject{{"balance", "0.00"}, {"course_id", 3}, {"type", "Attendance"}};
        // With fromLocked alone, orderId 77 becomes order_id 77 and the amount is not sent. The
        // balance here is "0", not the "0.00" of the other rows.
        QTest::newRow("locked course") << QVariantMap{{"amount", "45.5"}, {"fromLocked", true}, {"orderId", 77}} << "0"
                                       << "order/withdraw_friend_coupon"
                                       << QJsonObject{{"order_id", 77}, {"balance", "0"}, {"method", m}};
    }
    void dispatch()
    {
        QFETCH(QVariantMap, args);
        QFETCH(QString, first);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        open(args);
        cart()->setFirstInstallmentAmount(first);
        payNow();
        // Pay Now opens exactly one terms dialog; the payment request is expected only after
        // Agree.
        QCOMPARE(termsDialogs(), 1);
        agree();
        // The request reaches the server asynchronously, hence the polling.
        QTRY_COMPARE(f.requestsTo(path).size(), 1);
        QCOMPARE(f.lastBody(path), body);
        QCOMPARE(termsDialogs(), 0);
        // Checks that the two endpoints not chosen stayed silent, so a payment sent to both the
        // right and a wrong one is caught.
        for (const char *other : {"order/create", "order/attendance_upgrade", "order/withdraw_friend_coupon"})
            if (path != QLatin1String(other))
                QVERIFY(f.requestsTo(QLatin1String(other)).isEmpty());
    }

    // When fromActive is set, Agree hands the payment to the registered joiner, which here just
    // records it.
    void activeClassJoin()
    {
        QList<checkout::JoinPayment> joins;
        checkout::setActiveClassJoiner([&joins](const checkout::JoinPayment &p) { joins << p; });
        open({{"amount", "8"}, {"fromActive", true}});
        // Only the amount, the coupons on offer and the balance.
        QVERIFY(!shown("couponHeader"));
        QVERIFY(!shown("couponFieldSection"));
        QVERIFY(shown("couponStrip"));
        QVERIFY(!shown("useCoinsButton"));
        // Takes the text before the first '&': "with_friend_coupon=0&x=1" would give
        // "with_friend_coupon=0". Only the latest coupon request is examined.
        QCOMPARE(f.requestsTo("user/my_coupons").last().toObject().value("query").toString().section('&', 0, 0),
                 QString("with_friend_coupon=0"));
        payNow();
        agree();
        QCOMPARE(joins.size(), 1);
        QCOMPARE(joins[0].method, QString("myfatoora"));
        QCOMPARE(joins[0].balance, QString("0.00"));
        QCOMPARE(joins[0].coins, QString("0.00"));
        // With no coupon applied the id is the string "0", not an empty one.
        QCOMPARE(joins[0].couponId, QString("0"));
    }

    // fromRequestDelivery wins although fromLocked and fromUpgrade are set as well, and Pay Now
    // sends the request itself without a terms dialog.
    void deliveryPaysWithoutTerms()
    {
        open({{"amount", "2.000"},
              {"type", "SubCourse"},
              {"fromLocked", true},
              {"fromUpgrade", true},
              {"orderId", 701},
              {"fromRequestDelivery", true}});
        // Amounts are shown with two decimals, so "2.000" reads 2.00.
        QCOMPARE(text("amountToBePaid"), QString("2.00 KD"));
        payNow();
        QCOMPARE(termsDialogs(), 0);
        QTRY_COMPARE(f.requestsTo("order/request_delivery").size(), 1);
        const QJsonObject body = f.lastBody("order/request_delivery");
        QCOMPARE(body.value("order_id").toInt(), 701);
        QCOMPARE(body.value("check_shipping_fee").toInt(), 0);
        QCOMPARE(body.value("balance").toString(), QString("0.00"));
    }

    void agreeWhileLoadingSendsNothing()
    {
        // Holds back one terms reply for four seconds, which leaves a window for pressing Agree
        // while the terms are still loading.
        QVERIFY(f.server.script(QJsonObject{{"path", "terms"},
                                            {"delay_ms", 4000},
                                            {"times", 1},
                                            {"body", QJsonObject{{"success", true}, {"data", "<b>Terms</b>"}}}}));
        // Waiting for all loads would use up that window, so only the balance is awaited below.
        open({{"amount", "45.5"}}, false);
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->balanceLoading(), 10000);
        // Confirms the window is still open; if the balance had taken longer than the terms, the
        // checks below would prove nothing.
        QVERIFY(cart()->termsLoading());
        payNow();
        QTRY_VERIFY(shown("termsPlaceholder"));
        QVERIFY(!shown("termsText"));
        m_page.shot("checkout-terms-loading");
        m_page.click(item("agreeButton"));
        // Gives a wrongly sent request time to show up before its absence is checked.
        QTest::qWait(100);
        QCOMPARE(termsDialogs(), 1);
        QVERIFY(f.requestsTo("order/create").isEmpty());
        // The terms arrive: the text replaces the bars and Agree works.
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->termsLoading(), 10000);
        QTRY_VERIFY(shown("termsText"));
        agree();
        QTRY_COMPARE(f.requestsTo("order/create").size(), 1);
    }

    // The expected font follows the script of the terms text, not the interface language: Arabic
    // letters give Al-Jazeera, Latin ones Nunito. The rows therefore hold whichever language the
    // run uses.
    void termsFont_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("font");
        QTest::newRow("Arabic") << "<b>الشروط</b> والأحكام"
                                << "Al-Jazeera";
        QTest::newRow("English") << "<b>Terms</b> and conditions"
                                 << "Nunito";
        QTest::newRow("a script is dropped") << "Terms<script>alert(1)</script><img src=\"http://x/y.png\">"
                                             << "Nunito";
    }
    void termsFont()
    {
        QFETCH(QString, terms);
        QFETCH(QString, font);
        // Must precede open(), which waits until the terms have been loaded.
        QVERIFY(f.script("terms", QJsonObject{{"success", true}, {"message", ""}, {"data", terms}}));
        open({{"amount", "45.5"}});
        payNow();
        QTRY_VERIFY(shown("termsText"));
        QQuickItem *label = item("termsText");
        QCOMPARE(label->property("font").value<QFont>().family(), font);
        const QString shownText = text("termsText");
        QVERIFY(!shownText.contains("<script", Qt::CaseInsensitive));
        QVERIFY(!shownText.contains("<img", Qt::CaseInsensitive));
    }

    // A code that is typed but not applied blocks Pay Now: no dialog opens, and the cart raises
    // mustApplyCoupon, with an error shown at the field.
    void unappliedCodeStopsPayNow()
    {
        open({{"amount", "45.5"}});
        m_page.click(item("couponField"));
        m_page.type("SAVE");
        QCOMPARE(cart()->couponCode(), QString("SAVE"));
        payNow();
        QCOMPARE(termsDialogs(), 0);
        QVERIFY(cart()->mustApplyCoupon());
        QTRY_VERIFY(shown("couponError"));
        // Compared through translate(), so the check holds in each test language.
        QCOMPARE(text("couponError"), translate("You must apply the coupon"));
        // Emptied, Pay Now opens the terms.
        pageState()->couponTextEdited(QString());
        payNow();
        QCOMPARE(termsDialogs(), 1);
    }

    void aSecondPressSendsNothingMore()
    {
        // The delay of 1.5 seconds keeps the cart in its paying state long enough for the second
        // presses below.
        QVERIFY(f.server.script(
            QJsonObject{{"path", "order/create"},
                        {"delay_ms", 1500},
                        {"times", 1},
                        {"body", QJsonObject{{"success", true}, {"data", QJsonObject{{"payment_link", ""}}}}}}));
        open({{"amount", "45.5"}});
        payNow();
        agree();
        QTRY_COMPARE(f.requestsTo("order/create").size(), 1);
        QVERIFY(cart()->paying());
        // The overlay lets the tap through: Pay Now and Agree stay inert.
        QCOMPARE(pageState()->payNow(), ConfirmationState::PayStep::Nothing);
        QCOMPARE(termsDialogs(), 0);
        // A fresh dispatcher is refused too, so the guard does not depend on the dialog that was
        // just closed.
        TermsDispatch late;
        QVERIFY(!late.agree());
        // Waits for the delayed reply before counting again, so a request queued behind the first
        // payment would be noticed.
        QTRY_VERIFY_WITH_TIMEOUT(!cart()->paying(), 10000);
        QCOMPARE(f.requestsTo("order/create").size(), 1);
    }

    void backRemovesOneRoute()
    {
        open({{"amount", "45.5"}});
        // Taken with cart and confirmation both on the stack; a single press of back must lower it
        // by exactly one.
        const int depth = int(Router::instance().pages().size());
        m_page.click(item("confirmationBack"));
        QCOMPARE(int(Router::instance().pages().size()), depth - 1);
        QCOMPARE(Router::instance().current(), QString(routes::cart));
    }

    // The screens looked at: plain, balance open, coupon applied, and the terms.
    void screens()
    {
        models::installments::Installments plan;
        plan.installments.append(models::installments::Installment{});
        plan.installments[0].totalDebts = "5.000";
        open({{"amount", "45.5"}}, true, plan);
        QTest::qWait(100);
        QCOMPARE(text("amountToBePaid"), QString("45.50 KD"));
        m_page.shot("checkout-plain");

        m_page.click(item("useBalanceButton"));
        QTRY_VERIFY(shown("balanceEntryWidget"));
        QQuickItem *field = item("entryField");
        m_page.click(field);
        // Setting the property does not emit editingFinished as leaving the field would, so the
        // signal is raised by hand to make the page take over 12.5.
        field->setProperty("text", "12.5");
        QMetaObject::invokeMethod(field, "editingFinished");
        QTRY_COMPARE(cart()->balanceUsed(), QString("12.5"));
        QTRY_COMPARE(text("balanceChip"), QString("- 12.50 KD"));
        m_page.shot("checkout-balance");

        pageState()->couponTextEdited("PERCENT10");
        // The apply button is pressed only once the code has been found valid; validity and
        // application are separate states of the cart.
        QTRY_VERIFY(cart()->isValidCoupon());
        m_page.click(item("applyCoupon"));
        QTRY_VERIFY(cart()->isApplied());
        QTRY_VERIFY(shown("couponDiscountRow"));
        QCOMPARE(text("couponDiscount"), QString("- 4.00 KD"));
        QVERIFY(shown("removeCoupon"));
        m_page.shot("checkout-coupon");

        // The coupon is applied by now, so Pay Now is not held up as it is in
        // unappliedCodeStopsPayNow().
        payNow();
        QTRY_VERIFY(shown("termsText"));
        m_page.shot("checkout-terms");
        m_page.verifyNamedControls();
    }
};

// Supplies main(). The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestConfirmationPage)
#include "tst_confirmationpage.moc"
