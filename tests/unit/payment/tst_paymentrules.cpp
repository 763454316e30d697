/*
 * Checks the rules around paying: what an address reached by the payment page means, what the paid
 * dialog says about coins, and how the installment plan views format and filter their values. Most
 * tests are tables run against free functions in checkout, cart and plan. One test drives a
 * PaymentPageState through several addresses and watches its paid signal and the messages of the
 * shared Overlay, which it resets afterwards. The test environment is created before the first
 * table is built and lives as long as the test object.
 */
#include "TestEnvironment.h"

#include "core/values/Constans.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/InstallmentRules.h"
#include "student/cart/PaymentDialogs.h"
#include "student/checkout/PaymentPage.h"

#include <QtTest>

using checkout::PaymentResult;

// The payment page's address protocol, the paid dialog's coins line and the
// plan views' rules, as tables.
class TestPaymentRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    const QUrl m_backend{QStringLiteral("http://127.0.0.1:8080/public/api/")};
    // The link the server gave: the provider's host.
    const QUrl m_link{QStringLiteral("http://localhost:8080/pay/myfatoorah/7")};

    // Builds one plan option. An invalid QVariant leaves its key out altogether, which is how the
    // tables get an option without a discount field.
    static QVariantMap option(const QVariant &discount, const QVariant &after)
    {
        QVariantMap o{{"id", 5}, {"name", "Two payments"}};
        if (discount.isValid())
            o.insert("discount_percentage", discount);
        if (after.isValid())
            o.insert("total_after_discount", after);
        return o;
    }

private Q_SLOTS:
    // QTest runs this before the other slots, including the _data functions, so their translate
    // calls already find the environment in place.
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }

    // Each row gives an address, whether it may be opened, the result read from it, and whether
    // the back arrow shows. The three answers are independent: an address may be allowed and show
    // the arrow without carrying a result.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("arrow");
        const int none = int(PaymentResult::None), paid = int(PaymentResult::Paid), unpaid = int(PaymentResult::Unpaid),
                  unconfirmed = int(PaymentResult::Unconfirmed);
        QTest::newRow("completed") << "http://127.0.0.1:8080/payments/7/completed" << true << paid << false;
        QTest::newRow("failed") << "http://127.0.0.1:8080/payments/7/failed" << true << unpaid << false;
        // The order of the words in the path does not matter; a failure outweighs a completion, so
        // a doubtful address never counts as paid.
        QTest::newRow("both: failed wins")
            << "http://127.0.0.1:8080/payments/7/completed/failed" << true << unpaid << false;
        // Result words are matched with their case, unlike the gateway words further down.
        QTest::newRow("Completed is no result")
            << "http://127.0.0.1:8080/payments/7/Completed" << true << none << false;
        // On the link's host only the path is read for a result. The return address inside the
        // query contains "completed" before anything is paid, so taking it would report a payment
        // too early.
        QTest::newRow("query only, gateway host")
            << "http://localhost:8080/pay/myfatoorah/7?return=http%3A%2F%2F127.0.0.1%2Fpayments%2F7%2Fcompleted" << true
            << none << true;
        QTest::newRow("query only, gateway host, failed")
            << "https://pay.example/checkout?fail_url=https://shop/failed" << true << none << false;
        // On the backend's own host the query does count: status=completed is enough for Paid.
        QTest::newRow("query only, backend host")
            << "http://127.0.0.1:8080/payments/7?status=completed" << true << paid << false;
        QTest::newRow("gateway path, completed")
            << "http://localhost:8080/pay/upayments/7/payment/completed" << true << paid << true;
        // The path says failed and the query completed; the result is Unpaid. The arrow comes from
        // the word upayments in the path.
        QTest::newRow("gateway path failed, query completed")
            << "http://localhost:8080/pay/upayments/7/payment/failed?next=completed" << true << unpaid << true;
        // Gateway words are found whatever their case, and in the host as well as in the path.
        QTest::newRow("gateway word MyFatoorah")
            << "https://demo.MyFatoorah.com/En/KWT/PayInvoice" << true << none << true;
        QTest::newRow("gateway word UPAYMENTS") << "https://sandbox.UPAYMENTS.com/?session=1" << true << none << true;
        QTest::newRow("gateway word nbkpayment") << "https://nbkpayment.example/pay" << true << none << true;
        // One letter short of the gateway word, so no arrow.
        QTest::newRow("myfatoora without h") << "https://myfatoora.example/pay" << true << none << false;
        QTest::newRow("https elsewhere") << "https://pay.example/checkout" << true << none << false;
        // Any https host may be opened, but a result word in the path of a host that is neither
        // the backend's nor the link's gives Unconfirmed.
        QTest::newRow("https elsewhere, word in path")
            << "https://pay.example/completed" << true << unconfirmed << false;
        // A failure elsewhere is not believed either: it gives Unconfirmed, not Unpaid.
        QTest::newRow("redirected elsewhere, failed")
            << "https://pay.example/payments/7/failed" << true << unconfirmed << false;
        // A gateway word in the host turns on the arrow but does not make the host's result count.
        QTest::newRow("a gateway word elsewhere")
            << "https://upayments.example/x/completed" << true << unconfirmed << true;
        // Hosts are compared whole. This one merely begins with the backend's address, so its
        // result is Unconfirmed.
        QTest::newRow("the backend's name on another host")
            << "https://127.0.0.1.example/payments/7/completed" << true << unconfirmed << false;
        // Only the host is compared, not the port: 9 instead of 8080 still gives Paid.
        QTest::newRow("another port of the backend's host")
            << "http://127.0.0.1:9/payments/7/completed" << true << paid << false;
        // Plain http is allowed for loopback hosts, by name or by IPv6 address, and refused for
        // others.
        QTest::newRow("loopback http") << "http://localhost:9/x" << true << none << false;
        QTest::newRow("loopback http, IPv6") << "http://[::1]:9/x" << true << none << false;
        // A refused address carries no result, even with "completed" at the end of its path.
        QTest::newRow("other http") << "http://pay.example/payments/7/completed" << false << none << false;
        QTest::newRow("file:") << "file:///tmp/completed" << false << none << false;
        QTest::newRow("data:") << "data:text/html,completed" << false << none << false;
        QTest::newRow("javascript:") << "javascript:alert('completed')" << false << none << false;
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QFETCH(int, result);
        QFETCH(bool, arrow);
        const auto verdict = checkout::readAddress(QUrl(address), m_backend, m_link);
        QCOMPARE(verdict.allowed, allowed);
        QCOMPARE(int(verdict.result), result);
        QCOMPARE(verdict.backArrow, arrow);
        // The check on a link before it is opened has to agree with the page's own verdict for the
        // same address.
        QCOMPARE(cart::paymentLinkAllowed(address), allowed);
    }

    // A result word reached elsewhere is told once as unconfirmed; it never pays the page.
    void aResultElsewhereIsToldNotPaid()
    {
        // The page is opened with the link alone, so the backend's address is set here first.
        constans().setBaseUrl(m_backend.toString());
        QSignalSpy told(&Overlay::instance(), &Overlay::messageShown);
        PaymentPageState page;
        QSignalSpy paid(&page, &PaymentPageState::paid);
        QVERIFY(page.open(m_link.toString()));
        // Has to be set before the report that causes the warning; the test fails if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^a payment result on another host is not taken"));
        page.report(QUrl(QStringLiteral("https://pay.example/payments/7/completed")));
        // The same result with another query. The counts below show that the user is told once,
        // not twice.
        page.report(QUrl(QStringLiteral("https://pay.example/payments/7/completed?again=1")));
        QCOMPARE(paid.size(), 0);
        QCOMPARE(Overlay::instance().dialogCount(), 0);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toString(),
                 translate("The payment could not be confirmed, check your subscriptions before paying again"));
        // The link's own host now reports completion. An earlier unconfirmed result does not keep
        // the page from being paid.
        page.report(QUrl(QStringLiteral("http://localhost:8080/pay/myfatoorah/7/payment/completed")));
        QCOMPARE(paid.size(), 1);
        // The overlay is one shared instance, so what this test left there is cleared before the
        // next one runs.
        cart::cancelHomeReturns();
        Overlay::instance().reset();
    }

    void coinsLine_data()
    {
        QTest::addColumn<QVariant>("coins");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << QVariant() << true << translate("Congratulations");
        // A valid QVariant holding null, as JSON null arrives, unlike the invalid QVariant of the
        // row above. Both give the plain congratulation.
        QTest::newRow("null") << QVariant::fromValue(nullptr) << true << translate("Congratulations");
        // Zero is not the same as absent: the line is hidden altogether.
        QTest::newRow("0") << QVariant(0) << false << QString();
        QTest::newRow("5") << QVariant(5) << true
                           << translate("Congratulations, you have won") + "\n 5 " + translate(" coins");
    }
    void coinsLine()
    {
        QFETCH(QVariant, coins);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        const auto line = cart::coinsLine(coins);
        QCOMPARE(line.shown, shown);
        QCOMPARE(line.text, text);
        // The key keeps its leading blank.
        QVERIFY(translate(" coins").startsWith(' '));
    }

    void discountTexts_data()
    {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("shown");
        // The text is read as a number and written with at least one decimal, so "10" and "10.00"
        // both give 10.0, while 12.25 keeps both of its decimals.
        QTest::newRow("10") << "10"
                            << "(-10.0%)";
        QTest::newRow("10.00") << "10.00"
                               << "(-10.0%)";
        QTest::newRow("12.5") << "12.5"
                              << "(-12.5%)";
        QTest::newRow("12.25") << "12.25"
                               << "(-12.25%)";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("0.0") << "0.0"
                             << "";
        QTest::newRow("absent") << ""
                                << "";
        // Text that is no number is treated like zero and shows nothing.
        QTest::newRow("not a number") << "ten"
                                      << "";
    }
    void discountTexts()
    {
        QFETCH(QString, percentage);
        QFETCH(QString, shown);
        QCOMPARE(plan::discountText(percentage), shown);
    }

    void amountField_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "1"
                                << "12"
                                << "12";
        QTest::newRow("letters dropped") << "1"
                                         << "1a2"
                                         << "12";
        // The comma is dropped, not turned into a decimal point, so "1,5" becomes 15.
        QTest::newRow("comma dropped") << "1"
                                       << "1,5"
                                       << "15";
        // An unfinished number has to pass, or the user could not type the decimals after the
        // point.
        QTest::newRow("trailing point") << "12"
                                        << "12."
                                        << "12.";
        QTest::newRow("leading point") << ""
                                       << ".5"
                                       << ".5";
        QTest::newRow("a lone point") << ""
                                      << "."
                                      << "";
        QTest::newRow("a second point") << "1.5"
                                        << "1.5."
                                        << "1.5";
        // An empty field is a valid edit; the previous "7" does not come back.
        QTest::newRow("emptied") << "7"
                                 << ""
                                 << "";
        QTest::newRow("minus dropped") << ""
                                       << "-3"
                                       << "3";
    }
    void amountField()
    {
        QFETCH(QString, previous);
        QFETCH(QString, edited);
        QFETCH(QString, kept);
        QCOMPARE(plan::filterAmount(previous, edited), kept);
    }

    void scheduleRules()
    {
        // The custom box: allowed, never on the first option, never for one installment.
        QVERIFY(plan::customBoxShown(1, 1, 3));
        // The arguments are the permission flag, the option's index and the number of
        // installments. Here index 0 is the first option.
        QVERIFY(!plan::customBoxShown(1, 0, 3));
        QVERIFY(!plan::customBoxShown(0, 2, 3));
        QVERIFY(!plan::customBoxShown(1, 2, 1));
        // Placeholder rows: index + 1 (and index dividers between them).
        QCOMPARE(plan::placeholderRows(0), 1);
        QCOMPARE(plan::placeholderRows(3), 4);
        // The note: exactly one option whose discount is the text "0".
        QVERIFY(plan::declarationShown({option("0", "20.000")}));
        // The discount is compared as text, so "0.0" does not count here, though discountText
        // treats it as zero.
        QVERIFY(!plan::declarationShown({option("0.0", "20.000")}));
        QVERIFY(!plan::declarationShown({option("10", "20.000")}));
        QVERIFY(!plan::declarationShown({option("0", "20.000"), option("0", "20.000")}));
        QVERIFY(!plan::declarationShown({}));
        QCOMPARE(plan::scheduleDate(QVariant()), translate("Right Now"));
        QCOMPARE(plan::scheduleDate("2024-10-05"), QString("On 2024-10-05"));
        QCOMPARE(plan::pageDate("2024-10-05"), translate("On") + " 2024/10/05");
        // Pads to two decimals but keeps a third that is not zero: 12.5 gives 12.50, 1.005 stays,
        // and 1.050 loses its last zero.
        QCOMPARE(plan::twoDecimals("12.5"), QString("12.50"));
        QCOMPARE(plan::twoDecimals("1.005"), QString("1.005")); // the fils are never rounded away
        QCOMPARE(plan::twoDecimals("1.050"), QString("1.05"));
        QCOMPARE(plan::rangeLine("10.000", "90.000"),
                 translate("theAmountOfMoneyCanBeFrom") + " 10.000 " + translate("to") + " 90.000");
        QVERIFY(plan::startsAbove0("1.5"));
        // 0.500 is more than zero and still refused: amounts below 1 do not pass.
        QVERIFY(!plan::startsAbove0("0.500"));
        QVERIFY(!plan::startsAbove0(QVariant()));
    }

    void selector_data()
    {
        QTest::addColumn<QVariantMap>("selected");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("rowDiscount");
        QTest::newRow("nothing selected") << QVariantMap() << false << false << false;
        // The selector is hidden for a total below 1, yet both discount rules still answer true;
        // they do not look at whether it is shown.
        QTest::newRow("below 1") << option("10", "0.500") << false << true << true;
        QTest::newRow("no discount") << option("0", "100.000") << true << false << false;
        QTest::newRow("discount") << option("10", "90.000") << true << true << true;
        // The selector's discount also needs a total that differs from the plan's 100.000; the
        // row's discount depends on the percentage alone.
        QTest::newRow("discount, same total") << option("10", "100.000") << true << false << true;
        QTest::newRow("no discount field") << option(QVariant(), "90.000") << true << false << false;
    }
    void selector()
    {
        QFETCH(QVariantMap, selected);
        QFETCH(bool, shown);
        QFETCH(bool, discount);
        QFETCH(bool, rowDiscount);
        QCOMPARE(plan::selectorShown(selected), shown);
        QCOMPARE(plan::selectorDiscountShown(selected, "100.000"), discount);
        QCOMPARE(plan::rowDiscountShown(selected), rowDiscount);
    }

    void payLabels_data()
    {
        QTest::addColumn<int>("installments");
        QTest::addColumn<QVariantMap>("selected");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("other");
        const QString pay = translate("Pay");
        QTest::newRow("no installments") << 0 << option("0", "90.000") << ""
                                         << "";
        QTest::newRow("several") << 3 << option("0", "90.000") << pay + "  " + translate("installments") + " 30.000 KD"
                                 << pay + "  " + translate("installments") + "  KD 30.000";
        QTest::newRow("one") << 1 << option("0", "90.000") << pay + "  " + translate("All") + " 30.000 KD"
                             << pay + "  " + translate("All") + "  KD 30.000";
        // A total below 1 gives "Pay Now" whatever the number of installments, the same as when
        // nothing is selected.
        QTest::newRow("below 1") << 3 << option("0", "0.900") << "  " + translate("Pay Now") + " 30.000 KD"
                                 << "  " + translate("Pay Now") + "  KD 30.000";
        QTest::newRow("nothing selected") << 3 << QVariantMap() << "  " + translate("Pay Now") + " 30.000 KD"
                                          << "  " + translate("Pay Now") + "  KD 30.000";
    }
    void payLabels()
    {
        QFETCH(int, installments);
        QFETCH(QVariantMap, selected);
        QFETCH(QString, english);
        QFETCH(QString, other);
        QVariantList list;
        // The first installment is 30.000 and later ones 35.000, so the expected 30.000 shows that
        // the label takes its amount from the first, not from the plan's or the option's total.
        for (int k = 0; k < installments; ++k)
            list.append(QVariantMap{{"name", "Installment"}, {"total", k == 0 ? "30.000" : "35.000"}});
        const QVariantMap plan{{"total", "100.000"}, {"installments", list}};
        const auto label = plan::payLabel(plan, selected);
        QCOMPARE(label.text(true), english);
        QCOMPARE(label.text(false), other);
    }
};

QTEST_MAIN(TestPaymentRules)
#include "tst_paymentrules.moc"
