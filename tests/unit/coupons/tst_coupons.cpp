/*
 * Runs table-driven Qt Test cases over coupon arithmetic, coupon texts and one asynchronous code
 * check. Qt Test calls each slot ending in _data first, then runs the slot of the same name once
 * per row, which fetches the columns by name. Most cases are plain calls from input to result. The
 * code check instead fills a cart controller, lets the checkout code work on it against the
 * fixture's server, and reads the cart, the shown messages and the request log back. That one
 * needs the fixture's server running and a fresh fixture state for each row.
 */
#include "Await.h"
#include "StandInFixture.h"

#include "core/values/Settings.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/FriendCoupons.h"
#include "student/home/coupons/HomeCouponRules.h"
#include "student/wallet/coupons/CouponRules.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The coupon rules: what is left to pay after a coupon, the code check at the
// checkout, the share text, and the home strip's units and dashes.
class TestCoupons : public QObject
{
    Q_OBJECT
    StandInFixture f;

private Q_SLOTS:
    // Qt Test runs this once before the first test. If the server does not start, the failed
    // QVERIFY stops the whole class, so no later row fails for a misleading reason.
    void initTestCase() { QVERIFY(f.startServer()); }
    // Runs before each data row, not just before each test function. The check rows rely on that:
    // several of them expect exactly one message or one request, which would not hold if records
    // piled up from row to row.
    void init() { QVERIFY(f.init()); }
    void cleanup() { f.cleanup(); }

    // The rows fit one sum: total, less the balance beyond the debts, less coins times rate, less
    // the discount. A result of 0 passes and anything below 0 is refused, so most pairs of rows
    // sit one thousandth apart on either side of that limit.
    void remainingAmount_data()
    {
        // Amounts stay text in the table, so a step of 0.001 is written exactly instead of as a
        // binary fraction.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("debts");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("coins");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("passes");
        QTest::newRow("nothing spent, exactly the total") << "20.000"
                                                          << "0"
                                                          << "0"
                                                          << "0"
                                                          << ""
                                                          << "20.000" << true;
        // 20.000 - 20.001 = -0.001, the smallest overshoot three decimals can express, and it must
        // already be refused.
        QTest::newRow("one fils beyond the total") << "20.000"
                                                   << "0"
                                                   << "0"
                                                   << "0"
                                                   << ""
                                                   << "20.001" << false;
        // The balance of 5.000 is used up by the 5.000 of debts, so 0 of it counts and 20.000 -
        // 20.000 leaves 0. Counting the full balance would give -5.000 and refuse the coupon.
        QTest::newRow("balance only paying debts is not counted") << "20.000"
                                                                  << "5.000"
                                                                  << "5.000"
                                                                  << "0"
                                                                  << ""
                                                                  << "20.000" << true;
        // Only 8.000 - 5.000 = 3.000 of the balance counts, and 20.000 - 3.000 - 17.000 leaves
        // exactly 0.
        QTest::newRow("balance beyond debts counted, left 0") << "20.000"
                                                              << "5.000"
                                                              << "8.000"
                                                              << "0"
                                                              << ""
                                                              << "17.000" << true;
        QTest::newRow("balance beyond debts counted, short") << "20.000"
                                                             << "5.000"
                                                             << "8.000"
                                                             << "0"
                                                             << ""
                                                             << "17.001" << false;
        // 40 coins at 0.05 are worth 2.000, so 10.000 - 2.000 - 8.000 leaves 0. The next row asks
        // for 0.001 more and fails.
        QTest::newRow("coins at their rate, left 0") << "10.000"
                                                     << "0"
                                                     << "0"
                                                     << "40"
                                                     << "0.05"
                                                     << "8.000" << true;
        QTest::newRow("coins at their rate, short") << "10.000"
                                                    << "0"
                                                    << "0"
                                                    << "40"
                                                    << "0.05"
                                                    << "8.001" << false;
        // 3 x 0.0125 = 0.0375 exactly: rounding the coins to cents (0.04) would refuse it.
        QTest::newRow("coins at a fine rate, unrounded") << "1.000"
                                                         << "0"
                                                         << "0"
                                                         << "3"
                                                         << "0.0125"
                                                         << "0.962" << true;
        // With an empty rate the 40 coins are worth 0, so the full 10.000 is still open to the
        // discount. Any value given to the coins would push the result below 0.
        QTest::newRow("coins without a rate count nothing") << "10.000"
                                                            << "0"
                                                            << "0"
                                                            << "40"
                                                            << ""
                                                            << "10.000" << true;
        // The limit also holds without a discount: 120 coins at 0.05 give 6.000, the balance gives
        // 4.000, and together they meet the 10.000 exactly.
        QTest::newRow("coins and balance cover all, no coupon") << "10.000"
                                                                << "0"
                                                                << "4.000"
                                                                << "120"
                                                                << "0.05"
                                                                << "0" << true;
        // One unit more of balance gives 10.000 - 5.000 - 6.000 = -1.000, which is refused
        // although the discount is 0. The rule therefore judges the whole payment, not just the
        // coupon.
        QTest::newRow("coins and balance beyond all, no coupon") << "10.000"
                                                                 << "0"
                                                                 << "5.000"
                                                                 << "120"
                                                                 << "0.05"
                                                                 << "0" << false;
    }
    void remainingAmount()
    {
        QFETCH(QString, total);
        QFETCH(QString, debts);
        QFETCH(QString, balance);
        QFETCH(QString, coins);
        QFETCH(QString, rate);
        QFETCH(QString, discount);
        QFETCH(bool, passes);
        // The fields are filled by position. Total, debts and balance share one type, as do coins
        // and rate, so swapping two of them still compiles and shows up only as wrong results.
        const checkout::RemainingInputs in{Money::parseOr0(total), Money::parseOr0(debts), Money::parseOr0(balance),
                                           coins, rate};
        // The discount is passed apart from the other inputs, so the same payment can be tried
        // against different coupons.
        QCOMPARE(checkout::remainingPasses(in, Money::parseOr0(discount)), passes);
    }

    // Check of the friend's-code entry: the cart's coupon fields after each case.
    void check_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("total");
        // This is the cart's state before the check, whereas the columns from valid onwards are
        // the state expected after it.
        QTest::addColumn<bool>("applied");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("couponId");
        QTest::addColumn<QString>("friendCode");
        // An empty field does more than show a hint: it also drops the coupon already on the cart,
        // resetting the discount to 0.00 and emptying both the coupon id and the friends code.
        QTest::addColumn<QString>("message");
        // Before each check: an applied discount of 3.000 with coupon 9 and friends code FR31.
        QTest::newRow("empty field") << ""
                                     << "50.000" << false << false << "0.00"
                                     << ""
                                     << ""
                                     << "please type the coupon code first";
        // A refusal by the server only turns the valid flag off. The earlier discount, coupon 9
        // and FR31 stay on the cart, unlike in the empty and the failing cases. The bracketed
        // message is a marker that the test body tests for, not text to compare.
        QTest::newRow("code refused") << "NOPE"
                                      << "50.000" << false << false << "3.000"
                                      << "9"
                                      << "FR31"
                                      << "(the server's message)";
        // The coupon id moving from 9 to 15 is what shows that the answer was taken over, since
        // the discount reads 3.000 before and after.
        QTest::newRow("accepted, passes") << "SAVE10"
                                          << "50.000" << false << true << "3.000"
                                          << "15"
                                          << "FR31"
                                          << "";
        // The same code is accepted, but a first payment of 2.000 cannot carry a discount of
        // 3.000. The coupon is then cleared as for an empty field, yet without any message.
        QTest::newRow("accepted, fails") << "SAVE10"
                                         << "2.000" << false << false << "0.00"
                                         << ""
                                         << ""
                                         << "";
        // An applied coupon is still sent to the server and still taken over with id 15. The
        // difference from the accepted row is the message.
        QTest::newRow("already applied") << "SAVE10"
                                         << "50.000" << true << true << "3.000"
                                         << "15"
                                         << "FR31"
                                         << "You already applied this coupon";
    }
    void check()
    {
        QFETCH(QString, code);
        QFETCH(QString, total);
        QFETCH(bool, applied);
        QFETCH(bool, valid);
        QFETCH(QString, discount);
        QFETCH(QString, couponId);
        QFETCH(QString, friendCode);
        QFETCH(QString, message);
        // checkCode receives no cart, so the controller has to be in the registry, with its fields
        // set, before the call.
        auto *cart = ControllerRegistry::instance().put(new CartController);
        cart->setFirstPaymentTotal(Money::parseOr0(total));
        cart->setCouponDiscount(QStringLiteral("3.000"));
        cart->setCouponId(QStringLiteral("9"));
        cart->setFriendCouponCode(QStringLiteral("FR31"));
        cart->setIsApplied(applied);
        // Starting from the opposite of the expected value proves that checkCode wrote the flag.
        // Starting from the expected one would let a row pass even if nothing happened.
        cart->setIsValidCoupon(!valid);
        cart->setCouponCode(code);
        // The check talks to the server, so the cart is read only once the call has finished.
        // Comparing earlier would see the values seeded above.
        PEXA_AWAIT(FriendCouponSheets::checkCode(0));
        QCOMPARE(cart->isValidCoupon(), valid);
        QCOMPARE(cart->couponDiscount(), discount);
        QCOMPARE(cart->couponId(), couponId);
        QCOMPARE(cart->friendCouponCode(), friendCode);
        // The server's own wording is not fixed here, so a bracketed marker only asks for one
        // message that is not empty. The size is tested first because first() must not be called
        // on an empty list. In the other rows an empty message means that nothing at all may be
        // shown.
        if (message.startsWith('('))
            QVERIFY(f.shown().size() == 1 && !f.shown().first().isEmpty());
        else
            QCOMPARE(f.shown(), message.isEmpty() ? QStringList() : QStringList{translate(message)});
        // An empty code has to stop before the network. The other rows, including the already
        // applied one, must send exactly one request, so a duplicate call fails too.
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), code.isEmpty() ? 0 : 1);
    }

    // Only the stored language decides which of the two texts comes out, because the share inputs
    // are the same in all rows.
    void shareText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QString en = QStringLiteral(
            "Hello, I\u2019m Sara Khaled, I have a friends\u2019 discount coupon from ZAV app for 3.000KD for each of "
            "us.\n\nWe need to be total of 5 students using the same coupon to get the discount each.\n\nCoupon "
            "Code:\n\nFR31\n\nDownload ZAV app from here\nhttps://get.example/app");
        const QString ar = QStringLiteral(
            "مرحبا، أنا Sara Khaled، لدي كوبون خصم أصدقاء من تطبيق ZAV بقيمة 3.000KD لكل واحد منا.\n\nيجب أن نكون "
            "إجمالي 5 طلاب بنفس كوبون الأصدقاء لنحصل على الخصم لكل طالب.\n\nكود الكوبون:\n\nFR31\n\nحمل التطبيق من "
            "هنا\nhttps://get.example/app");
        QTest::newRow("en") << "en" << en;
        QTest::newRow("ar") << "ar" << ar;
        // Arabic is the fallback: with no language stored, the text is not the English one.
        QTest::newRow("nothing stored") << "" << ar;
        // The language is compared case-sensitively, so EN falls through to Arabic like an unknown
        // value.
        QTest::newRow("EN is not en") << "EN" << ar;
    }
    void shareText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // All six fields are strings filled by position, so a changed order compiles but puts
        // values in the wrong sentence. The two names are joined by one space in the text.
        const coupons::ShareInputs in{QStringLiteral("Sara"),  QStringLiteral("Khaled"),
                                      QStringLiteral("3.000"), QStringLiteral("FR31"),
                                      QStringLiteral("5"),     QStringLiteral("https://get.example/app")};
        QCOMPARE(coupons::shareText(stored, in), expected);
    }

    void expiry_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        // The date turns from year first to day first and keeps a trailing space, which is part of
        // the result. Trimming it would break this row.
        QTest::newRow("date") << "2027-01-31"
                              << "31/01/2027 ";
        // The time of day is dropped, so both accepted input forms give the same kind of text.
        QTest::newRow("date and time") << "2027-01-05 23:59:00"
                                       << "05/01/2027 ";
        QTest::newRow("absent") << ""
                                << "";
        // Text that cannot be read as a date gives an empty result, without the trailing space,
        // and is not shown raw.
        QTest::newRow("not a date") << "soon"
                                    << "";
    }
    void expiry()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(coupons::expiryText(sent), shown);
    }

    // The strip and the sheet disagree when is_fixed is missing. The strip shows KD only for a 1
    // and otherwise a percent sign, while the sheet shows a percent sign only for a 0 and
    // otherwise KD. Merging the two functions would change one of them.
    void units_data()
    {
        QTest::addColumn<QVariantMap>("coupon");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("sheet");
        // Only the strip's unit goes through translation; the sheet's is the literal KD.
        QTest::newRow("is_fixed 1") << QVariantMap{{"amount", "5"}, {"is_fixed", 1}} << translate("KD") << "KD";
        QTest::newRow("is_fixed 0") << QVariantMap{{"amount", "20"}, {"is_fixed", 0}} << "%"
                                    << "%";
        QTest::newRow("is_fixed absent") << QVariantMap{{"amount", "10"}} << "%"
                                         << "KD";
        // A key that is present with a null value has to behave like a missing key, not like a 0,
        // which would turn the sheet's KD into a percent sign.
        QTest::newRow("is_fixed null") << QVariantMap{{"amount", "10"}, {"is_fixed", QVariant()}} << "%"
                                       << "KD";
    }
    void units()
    {
        QFETCH(QVariantMap, coupon);
        QFETCH(QString, strip);
        QFETCH(QString, sheet);
        QCOMPARE(HomeCouponRules::stripUnit(coupon), strip);
        QCOMPARE(HomeCouponRules::sheetUnit(coupon), sheet);
        // The text is amount, unit and title with single spaces between them, for example "20 %
        // Title".
        QCOMPARE(HomeCouponRules::stripText(coupon, QStringLiteral("Title")),
                 coupon.value("amount").toString() + " " + strip + " Title");
    }

    // Only whole dashes count. The large rows fit a step of 95: 1900 / 95 is exactly 20, and 1280
    // / 95 = 13.47 gives 13. Small dashes are narrower, so more of them fit in the same width.
    void dashes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("count");
        QTest::newRow("1280 large") << 1280.0 << true << 13;
        QTest::newRow("1280 small") << 1280.0 << false << 18;
        QTest::newRow("1900 large, exact") << 1900.0 << true << 20;
        // A width just under one small dash gives 0, so the count is neither rounded up nor held
        // at a minimum of 1.
        QTest::newRow("69 small") << 69.0 << false << 0;
        // A width of 0 can occur before the window has a size and must give 0 dashes.
        QTest::newRow("no window yet") << 0.0 << true << 0;
    }
    void dashes()
    {
        QFETCH(double, width);
        QFETCH(bool, large);
        QFETCH(int, count);
        QCOMPARE(HomeCouponRules::dashCount(width, large), count);
    }

    void description()
    {
        // The input mixes a Windows line break with a script element, so line handling and tag
        // removal are tested on the same text.
        const QString html =
            HomeCouponRules::descriptionHtml(QStringLiteral("first line\r\nsecond line<script>alert(1)</script>"));
        QVERIFY(!html.contains(QStringLiteral("\r\n")));
        QVERIFY(!html.contains(QStringLiteral("script"), Qt::CaseInsensitive));
        // Reading the result with Qt's own rich text parser tests what would be displayed,
        // whatever tags are used to separate the lines.
        QTextDocument doc;
        doc.setHtml(html);
        QCOMPARE(doc.blockCount(), 2);
        QCOMPARE(doc.firstBlock().text(), QString("first line"));
        // The script's content has to go along with its tags. If only the tags were removed,
        // alert(1) would remain as text behind the second line.
        QCOMPARE(doc.lastBlock().text(), QString("second line"));
        // openLink returns false for links it refuses, here three schemes that are not web pages
        // and one plain text. The link doubles as the failure message, which tells which of the
        // four was let through.
        for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "mailto:a@b.c", "not a link"})
            QVERIFY2(!HomeCouponRules::openLink(QLatin1String(link)), link);
    }
};

// Creates a GUI application before the tests run, which QTextDocument needs for its fonts. The moc
// include below is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCoupons)
#include "tst_coupons.moc"
