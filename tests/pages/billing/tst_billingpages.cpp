#include "PageHarness.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/entry/AppShell.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/wallet/billing/BillingController.h"

#include <QQuickItem>
#include <QtTest>

// The billing page, the order details, the installment payment page and the
// refund sheets over the stand-in, in the language of PEXA_TEST_LANG.
class TestBillingPages : public QObject
{
    Q_OBJECT
    StandInFixture f;
    PageHarness m_page;
    // Set anew by init() for each case and data row.
    QString m_lang;

    // This class never registers a BillingController itself; each test that calls this has first
    // routed to billing.
    BillingController *billing() const { return ControllerRegistry::instance().find<BillingController>(); }
    // Depth-first walk that appends matches parent before child. It goes on below a match, so
    // nested items of the same name are both collected.
    static void collect(QQuickItem *from, const QString &name, QList<QQuickItem *> &out)
    {
        // A hidden item ends the walk for its whole subtree, since nothing below it can be on
        // screen. The null test also covers a window that has no root yet.
        if (!from || !from->isVisible())
            return;
        if (from->objectName() == name)
            out << from;
        for (QQuickItem *child : from->childItems())
            collect(child, name, out);
    }
    QList<QQuickItem *> visibleNamed(const QString &name) const
    {
        QList<QQuickItem *> out;
        collect(m_page.root(), name, out);
        return out;
    }
    bool shown(const QString &name) const { return !visibleNamed(name).isEmpty(); }
    // A label as read, without the marks that keep its amount left to right.
    QString textOf(const QString &name) const
    {
        // U+2066 opens a left-to-right isolate and U+2069 closes it. With both removed, a label
        // can be compared with plain text such as "Pay 12.50 KD".
        return item(name)->property("text").toString().remove(QChar(0x2066)).remove(QChar(0x2069));
    }
    // Prefers the first visible item in tree order, so a hidden namesake on another tab is not
    // picked up. Only when none is visible does it fall back to the harness lookup, so finding an
    // item here does not prove that it is shown; shown() does that.
    QQuickItem *item(const QString &name) const
    {
        const auto all = visibleNamed(name);
        return all.isEmpty() ? m_page.item(name) : all.first();
    }
    void showPage(const char *page)
    {
        // The type name becomes a whole document body, as in "Billing {}". A failed QVERIFY
        // returns from this helper only, so the calling test still runs on, with the failure
        // recorded.
        QVERIFY(m_page.showPage({"Pexa.Student.Wallet"}, QByteArray(page) + " {}", QSize(1280, 800)));
    }
    void openBilling(const QVariantMap &args)
    {
        // The route comes first, so its arguments are already in place when the page is created
        // and picks its opening tab.
        Router::instance().toNamed(QString(routes::billing), args);
        showPage("Billing");
        // Waits for the load to end, then 50 ms more so that the rows can be laid out before a
        // test clicks on them.
        QTRY_VERIFY(!billing()->loading());
        QTest::qWait(50);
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
        // The language is set before any page is built, so the labels and the expected texts from
        // translate() agree from the start.
        LanguageStore::instance().setLang(m_lang);
        AppShell::instance().notifyLanguageChanged();
        // The tests read only the router's current name; the page on screen is put there by the
        // harness, so no real home page is needed.
        Router::instance().setHome(QUrl("qrc:/none.qml"));
        ControllerRegistry::instance().put(new MyDrawerController);
        f.signIn();
    }
    void cleanup()
    {
        // The window goes before the fixture is taken down, so no page is left alive to react
        // while the state behind it is cleared.
        m_page.reset();
        f.cleanup();
    }

    void skeletonWhileLoading()
    {
        // The reply is held back for 400 ms so that the polling check below can catch the skeleton
        // before it is replaced. The same script serves up to three requests, in case the page
        // asks more than once.
        QVERIFY(f.server.script(QJsonObject{{"path", "order/my_orders"},
                                            {"delay_ms", 400},
                                            {"times", 3},
                                            {"body", QJsonObject{{"success", true}, {"data", QJsonArray()}}}}));
        Router::instance().toNamed(QString(routes::billing));
        showPage("Billing");
        QTRY_VERIFY(shown("billingLoading"));
        QCOMPARE(visibleNamed("billingLoadingRows").size(), 1);
        m_page.shot("billing-loading");
        QTRY_VERIFY(!billing()->loading());
        QVERIFY(!shown("billingLoading"));
    }

    void openingTab_data()
    {
        // Each row is a set of route arguments and the index of the tab that must be open once
        // loading has ended.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("tab");
        QTest::newRow("none: all") << QVariantMap{} << 0;
        // A boolean here is a flag and not an index: read as a number, true would be 1 and open
        // the debts, but tab 0 is expected.
        QTest::newRow("true: all") << QVariantMap{{"value", true}} << 0;
        QTest::newRow("2: upcoming") << QVariantMap{{"value", 2}} << 2;
        // The home page's line uses the key "tab" where the rows above use "value", so both keys
        // have to be honoured.
        QTest::newRow("home line 1: debts") << QVariantMap{{"tab", 1}} << 1;
    }
    void openingTab()
    {
        QFETCH(QVariantMap, args);
        QFETCH(int, tab);
        openBilling(args);
        QCOMPARE(item("billingTabs")->property("currentIndex").toInt(), tab);
        QCOMPARE(shown("payButtons"), tab != 0); // never on All
    }

    void ordersAndInvoices()
    {
        openBilling({});
        QVERIFY(shown("orderRow_801"));
        // Ellipsis only for a refundable subscription; the delivery button only for status 1.
        QVERIFY(PageHarness::item(item("orderRow_801"), "orderMenu")->isVisible());
        QVERIFY(!PageHarness::item(item("orderRow_804"), "orderMenu")->isVisible());
        QVERIFY(PageHarness::item(item("orderRow_801"), "requestDelivery")->isVisible());
        m_page.shot("billing-all");
        m_page.click(item("debtsTab"));
        QTRY_VERIFY(shown("invoiceRow_501"));
        // Nothing else is ticked, so the pay label must show the amount of this one invoice.
        m_page.click(PageHarness::item(item("invoiceRow_501"), "invoiceTick"));
        QTRY_COMPARE(textOf("paySelection"), translate("Pay") + " 12.50 KD");
        m_page.shot("billing-debts");
        // Another tab and back: the row still shows its tick, and it counts once.
        m_page.click(item("upcomingTab"));
        QTRY_VERIFY(shown("invoiceRow_601"));
        m_page.shot("billing-upcoming");
        m_page.click(item("debtsTab"));
        QTRY_VERIFY(shown("invoiceRow_501"));
        QVERIFY(PageHarness::item(item("invoiceRow_501"), "invoiceTick")->property("checked").toBool());
        // The controller's total is checked beside the tick, because a row built again on return
        // could add its invoice a second time; the total would then read 25.00.
        QCOMPARE(billing()->selectedDebtsTotal().toTwoDecimals(), QString("12.50"));
        m_page.click(item("payAll"));
        // Compared without waiting, so the route must have changed by the time the click returns.
        QCOMPARE(Router::instance().current(), QString(routes::installmentPay));
    }

    void emptyTabs()
    {
        QVERIFY(f.script("order/my_orders", QJsonObject{{"success", true}, {"data", QJsonArray()}}, 200, 3));
        openBilling({});
        // The empty text belongs to the tab: purchases are named here and debts below, although
        // the same empty reply feeds both.
        QCOMPARE(item("allListEmpty")->property("text").toString(), translate("Nothing has been purchased yet"));
        m_page.click(item("debtsTab"));
        QTRY_VERIFY(shown("debtsListEmpty"));
        QCOMPARE(item("debtsListEmpty")->property("text").toString(), translate("There are no debts"));
        // With nothing to select, the button shows the bare word and no zero amount.
        QCOMPARE(item("paySelection")->property("text").toString(), translate("Pay"));
    }

    // A failed load is no "nothing purchased": the failure with a retry; a failed reload
    // keeps the orders shown.
    void aFailedLoadIsToldNotEmpty_data()
    {
        QTest::addColumn<QJsonObject>("script");
        QTest::addColumn<QString>("key");
        // Only a request that gets no answer blames the connection. An answer that arrives but
        // cannot be used, be it a 500 or broken JSON, gets the service message.
        QTest::newRow("unanswered") << QJsonObject{{"drop", true}} << QStringLiteral("check your internet connection");
        QTest::newRow("500") << QJsonObject{{"status", 500},
                                            {"body", QJsonObject{{"success", false}, {"message", "Server Error"}}}}
                             << QStringLiteral("The service is not answering, try again later");
        QTest::newRow("bad JSON") << QJsonObject{{"raw", "[{"}}
                                  << QStringLiteral("The service is not answering, try again later");
    }
    void aFailedLoadIsToldNotEmpty()
    {
        QFETCH(QJsonObject, script);
        QFETCH(QString, key);
        const QString told = translate(key); // in the language init() set
        // The failure stays in force until the server is reset, so a repeated request cannot slip
        // through to a good answer and hide the failure view.
        QVERIFY(f.failAlways("order/my_orders", script));
        Router::instance().toNamed(QString(routes::billing));
        showPage("Billing");
        QTRY_VERIFY_WITH_TIMEOUT(shown("billingFailure"), 15000);
        QVERIFY(!shown("allListEmpty"));
        QCOMPARE(item("billingFailure")->property("title").toString(), told);

        QVERIFY(f.server.reset());
        m_page.click(item("billingFailure")->findChild<QQuickItem *>("noItemsButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!billing()->loading() && shown("billingTabs"), 15000);
        QVERIFY(!shown("billingFailure"));
        // The count is kept for the comparison after the failed reload. It must be above zero, or
        // two empty lists would compare equal and prove nothing.
        const int orders = billing()->orders().size();
        QVERIFY(orders > 0);

        QVERIFY(f.failAlways("order/my_orders", script));
        // Reloads in place, with the page still open and filled. This time the failure appears as
        // a strip, and the orders and their count stay.
        billing()->load();
        QTRY_VERIFY_WITH_TIMEOUT(shown("billingFailureStrip"), 15000);
        QTRY_VERIFY(!billing()->loading());
        QCOMPARE(billing()->orders().size(), orders);
        QVERIFY(!shown("allListEmpty"));
    }

    void orderDetails()
    {
        // Billing is opened first and the details on top of it, the order in which a user reaches
        // them; billing() is used below and relies on that first route.
        Router::instance().toNamed(QString(routes::billing));
        Router::instance().toNamed(QString(routes::billingDetails),
                                   {{"id", 801}, {"is_subscription", 1}, {"name", "Physics package"}});
        showPage("BillingDetails");
        // Either state passes, because a quick reply may end the loading before the first poll
        // sees the skeleton.
        QTRY_VERIFY(shown("billingDetailsLoading") || !billing()->loading());
        QTRY_VERIFY(!billing()->loading());
        QTRY_VERIFY(shown("paymentRow_0"));
        // Tick boxes only on the unpaid invoices (due, future and the two without files).
        QCOMPARE(visibleNamed("paymentTick").size(), 4);
        QCOMPARE(PageHarness::item(item("paymentRow_0"), "paymentStatus")->property("text").toString(),
                 translate("Refunded To Balance"));
        QVERIFY(PageHarness::item(item("paymentRow_4"), "paymentAmount")->property("font").value<QFont>().strikeOut());
        QVERIFY(!shown("contentsBlock"));
        QTRY_VERIFY(shown("contentsHeader"));       // a subscription's contents start closed
        QQuickItem *scroll = item("detailsScroll"); // the header lies below the window
        QQuickItem *header = item("contentsHeader");
        // Scrolled to the end until the header is on screen (pictures still loading may lengthen the page).
        QTRY_VERIFY([&] {
            // The lowest position is content height less view height. qMax keeps it at 0 for a
            // page shorter than the view: 600 - 800 would give -200.
            scroll->setProperty("contentY", qMax(0.0, scroll->property("contentHeight").toReal() - scroll->height()));
            // The middle of the header is tested in window coordinates, because that is where the
            // click has to land.
            const qreal y = header->mapToScene(QPointF(0, header->height() / 2)).y();
            return y > 0 && y < m_page.view()->height();
        }());
        m_page.click(header);
        QTRY_VERIFY(shown("contentsBlock"));
        QVERIFY(shown("withdrawnMark"));
        QVERIFY(!shown("contents_active_classes"));
        // The pay button stays hidden until an unpaid invoice is ticked.
        QVERIFY(!shown("detailsPay"));
        // Back to the top, since the payment rows were scrolled out by the step above; the short
        // wait lets the items move before their positions are used for clicks.
        scroll->setProperty("contentY", 0);
        QTest::qWait(50);
        m_page.click(PageHarness::item(item("paymentRow_4"), "paymentTick"));
        m_page.click(PageHarness::item(item("paymentRow_5"), "paymentTick"));
        QTRY_VERIFY(shown("detailsPay"));
        // The label shows the sum of both ticked invoices and not the last one alone.
        QCOMPARE(textOf("detailsPay"), translate("Pay") + " 15.50 KD");
        m_page.shot("billing-details");
        m_page.click(item("detailsPay"));
        QCOMPARE(Router::instance().current(), QString(routes::installmentPay));
    }

    void detailsSkeleton()
    {
        // The delay keeps the skeleton up long enough to be seen. The data is an empty object, so
        // loading also has to end properly for an order without any details.
        QVERIFY(f.server.script(QJsonObject{{"path", "order/details"},
                                            {"delay_ms", 400},
                                            {"body", QJsonObject{{"success", true}, {"data", QJsonObject()}}}}));
        Router::instance().toNamed(QString(routes::billing));
        Router::instance().toNamed(QString(routes::billingDetails), {{"id", 5}, {"is_subscription", 1}, {"name", "X"}});
        showPage("BillingDetails");
        QTRY_VERIFY(shown("billingDetailsLoading"));
        m_page.shot("billing-details-loading");
        QTRY_VERIFY(!billing()->loading());
    }

    void installmentPayPage()
    {
        Router::instance().toNamed(QString(routes::billing));
        // The page takes the sum and the invoice ids from the route, so 15.5 must come out as
        // "15.50 KD" without any tick made in this test.
        Router::instance().toNamed(QString(routes::installmentPay),
                                   {{"total", 15.5}, {"ids", QVariantList{9105, 9106}}});
        showPage("InstallmentPay");
        auto *cart = ControllerRegistry::instance().find<CartController>();
        // The balance is loaded separately; the test waits for it before it reads the amounts or
        // uses the balance button.
        QTRY_VERIFY(!cart->balanceLoading());
        QCOMPARE(item("amountDue")->property("text").toString(), QString("15.50 KD"));
        QCOMPARE(item("payNow")->property("text").toString(), QString("15.50 KD"));
        QVERIFY(!shown("balanceChip"));
        m_page.click(item("useBalanceButton"));
        QTRY_VERIFY(cart->showBalance());
        // The balance used is given as text with three decimals and taken off the sum: 15.50 -
        // 2.50 leaves 13.00 to pay, while the labels show two decimals.
        cart->setBalanceUsed("2.500");
        QTRY_COMPARE(item("payNow")->property("text").toString(), QString("13.00 KD"));
        QVERIFY(shown("balanceChip"));
        m_page.shot("billing-installment-pay");
        m_page.click(item("proceedToPayment"));
        // Exactly one payment request may leave for one click; the wait is needed because it is
        // sent asynchronously.
        QTRY_COMPARE(f.requestsTo("order/installment_pay").size(), 1);
        // Through the stand-in's payment page.
        QTRY_COMPARE(Router::instance().current(), QString(routes::webViewContainer));
        QVERIFY(cart->paymentLink().contains("/pay/"));
    }

    // The warning sheet's text and buttons by refund case.
    void warningSheet_data()
    {
        // The case number arrives as text. "yes" tells whether the sheet offers to go on, and
        // "startsWith" is only the beginning of the text because an amount may follow. It is also
        // the translation key, so it must match the key letter for letter, spaces included.
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("1") << "1" << true << "Please note that no money will be refunded to your balance, however,";
        QTest::newRow("2") << "2" << true
                           << "Please note that money is only refunded to your wallet in the balance, and will be in "
                              "your account for future purchases. Balance can never be redeemed in cash as per our "
                              "terms of use.Your balance will be refunded with ";
        QTest::newRow("3") << "3" << false
                           << "You have consumed from this course, more than its value and it cannot be refunded. "
                              "Please refer to our terms of use for more details";
        QTest::newRow("4")
            << "4" << true
            << "Please note that this course will be refunded with all other courses in this package with amount of ";
        QTest::newRow("5") << "5" << false
                           << "You have consumed one or more of package's courses, it can't be refunded. Please refer "
                              "to our terms of use for more details";
        // A case outside 1 to 5 shows the same text as case 5 but keeps the Yes button, so text
        // and buttons are checked apart.
        QTest::newRow("another") << "0" << true
                                 << "You have consumed one or more of package's courses, it can't be refunded. Please "
                                    "refer to our terms of use for more details";
    }
    void warningSheet()
    {
        QFETCH(QString, status);
        QFETCH(bool, yes);
        QFETCH(QString, startsWith);
        Router::instance().toNamed(QString(routes::billing));
        // An empty page is enough, since the sheet is opened straight through the overlay with its
        // properties given by hand.
        showPage("Item");
        Overlay::instance().openDialog(
            "WindowsDialog",
            {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/WithdrawBottomSheet"},
             {"childProperties",
              QVariantMap{{"wholeOrder", true}, {"orderId", 801}, {"refundedAmount", "20.000"}, {"status", status}}}});
        QTRY_VERIFY(shown("withdrawSheet"));
        QVERIFY(item("withdrawWarning")->property("text").toString().startsWith(translate(startsWith)));
        QCOMPARE(shown("withdrawYes"), yes);
        // Without a Yes there is no question to answer, so the remaining button reads "Cancel"
        // instead of "No".
        QCOMPARE(item("withdrawNo")->property("text").toString(), translate(yes ? "No" : "Cancel"));
        if (status == "2")
            m_page.shot("billing-refund-warning");
        if (yes) {
            m_page.click(item("withdrawYes"));
            QTRY_COMPARE(f.requestsTo("order/refund").size(), 1);
            // The quote has already been given, so this request must carry check_only as 0.
            QCOMPARE(f.lastBody("order/refund").value("check_only").toInt(), 0);
            QTRY_VERIFY(shown("withdrawPopUp"));
        }
    }

    // A quote without an amount: the warning names no amount and no bare " KD".
    void warningWithoutAnAmount_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("1") << "1";
        QTest::newRow("2") << "2";
        QTest::newRow("4") << "4";
    }
    void warningWithoutAnAmount()
    {
        QFETCH(QString, status);
        Router::instance().toNamed(QString(routes::billing));
        showPage("Item");
        // refundedAmount is left out on purpose of the properties; otherwise they are shaped as in
        // the test above.
        Overlay::instance().openDialog(
            "WindowsDialog",
            {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/WithdrawBottomSheet"},
             {"childProperties", QVariantMap{{"wholeOrder", true}, {"orderId", 807}, {"status", status}}}});
        QTRY_VERIFY(shown("withdrawSheet"));
        const QString warning = item("withdrawWarning")->property("text").toString();
        QVERIFY2(!warning.contains("KD"), qPrintable(warning));
        // Leaving the amount out must not leave the whole warning blank, which the check for "KD"
        // alone would let pass.
        QVERIFY(!warning.trimmed().isEmpty());
    }

    void confirmationSheet()
    {
        Router::instance().toNamed(QString(routes::billing));
        showPage("Item");
        Overlay::instance().openDialog(
            "WindowsDialog",
            {{"childSource", "qrc:/qt/qml/Pexa/Student/Cart/WithdrawSureBottomSheet"},
             {"childProperties",
              QVariantMap{{"wholeOrder", true}, {"orderId", 801}, {"refundedAmount", "20.000"}, {"status", "2"}}}});
        QTRY_VERIFY(shown("withdrawQuestion"));
        // The order id is joined straight to the translated question, so it ends in "#801".
        QCOMPARE(item("withdrawQuestion")->property("text").toString(),
                 translate("Are You Sure You Want Withdraw Subscription #") + "801");
        m_page.shot("billing-refund-confirm");
        m_page.click(item("withdrawSureYes"));
        // Waits for the warning sheet before checking that the question is gone: Yes here leads on
        // to the next sheet and does not yet send the refund.
        QTRY_VERIFY(shown("withdrawSheet"));
        QVERIFY(!shown("withdrawQuestion"));
    }
};

// Makes the application object and runs the private slots. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestBillingPages)
#include "tst_billingpages.moc"
