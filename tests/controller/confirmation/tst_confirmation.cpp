#include "Await.h"
#include "StandInFixture.h"

#include "account/MyDrawerController.h"
#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/ConfirmationState.h"
#include "student/checkout/UseBalanceState.h"

#include <QtTest>

namespace {
// Text that cannot be parsed becomes 0 instead of failing, so a mistyped literal here would
// quietly test a zero amount. Use plain ASCII digits and a point.
Money m(const char *text) { return Money::parseOr0(QString::fromLatin1(text)); }

// The rate stays text, which lets a row pass an empty string for a rate that has not been loaded.
// Fields other than these two keep their defaults.
models::wallet::Mycoins coins(qint64 count, const QString &rate)
{
    models::wallet::Mycoins c;
    c.coins = count;
    c.coinToDinar = rate;
    return c;
}
} // namespace

// The checkout page's rules over CartController: the totals and texts, the
// balance and coins entry, the coupon actions and the opening loads, against
// the stand-in where a request is involved.
class ConfirmationTest : public QObject
{
    Q_OBJECT
    StandInFixture f;
    // Set anew by init() for each test function and data row and cleared by cleanup(), so it must
    // not be kept or read across tests. The test does not delete it; the object was handed to the
    // registry.
    CartController *cart = nullptr;

    // Builds a page with its route arguments but does not open it: no load runs and nothing in the
    // cart is reset until a test awaits initState(). That is why the figure tests can set the cart
    // freely without a server reply changing it.
    std::unique_ptr<ConfirmationState> page(const QVariantMap &args = {})
    {
        auto s = std::make_unique<ConfirmationState>();
        // The arguments have to be in place before initState(), which takes the amount and the
        // flags from them.
        s->setArguments(args);
        return s;
    }

private Q_SLOTS:
    // Runs once before the other slots. If the server does not start, QtTest skips the rest, since
    // the coupon and opening tests depend on its replies.
    void initTestCase() { QVERIFY(f.startServer()); }
    // QtTest calls this before each data row, not just before each function, so rows cannot
    // inherit amounts or coupons from one another.
    void init()
    {
        QVERIFY(f.init());
        // Expected texts are mostly English. friendsCouponStatus() switches to Arabic in its
        // second row, and without this line that choice would carry into the tests after it.
        LanguageStore::instance().setLang(QStringLiteral("en"));
        Router::instance().toNamed(QString(routes::cart));
        ControllerRegistry::instance().put(new MyDrawerController);
        // The states are built without being given a cart, so they find this one through the
        // registry. It has to be registered before a test uses a page or an entry; put() hands
        // back the same pointer for the test's own use.
        cart = ControllerRegistry::instance().put(new CartController);
    }
    void cleanup()
    {
        // The joiner is set through a free function and so outlives the test object's members.
        // Emptying it keeps one from carrying over into the next test.
        checkout::setActiveClassJoiner({});
        // Cleared before the fixture is taken down, so a stray use afterwards hits a null pointer
        // instead of a controller from a finished test.
        cart = nullptr;
        f.cleanup();
    }

    // ---- totals: the amount, the Pay Now label, calcTotal, the debts and the chips

    void totals_data()
    {
        // Columns are filled by position, so the order here must match the order of the values
        // streamed in each row below. The first six are money or counts as text, the form in which
        // the cart setters take several of them.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("debts");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("coinsUsed");
        // The coins' worth is rounded to two decimals before it is subtracted. With 67 coins at
        // 0.015 the worth is 1.005, rounded to 1.01, and 10 - 1.01 gives 8.99; subtracting first
        // would leave 8.995, which the price text would show with three decimals.
        QTest::addColumn<QString>("rate");
        // An upgrade page leaves the coupon and the coins out of Pay Now, while calcTotal() and
        // the coins chip still count them.
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<bool>("coinsLoading");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("payNow"); // after "Pay Now "
        QTest::addColumn<QString>("calcTotal");
        QTest::addColumn<QString>("debtText"); // "" when the row is hidden
        QTest::addColumn<QString>("coinsChip");
        // The plain case: nothing is used, so the amount, the label and the total agree, and the
        // chips stay empty.
        QTest::newRow("opened with 150.5") << "150.5"
                                           << "0"
                                           << "0.00"
                                           << "0.00"
                                           << "0.00"
                                           << "0.05" << false << false << "150.50 KD"
                                           << "150.50 KD"
                                           << "150.50"
                                           << ""
                                           << "";
        // 40 coins at 0.05 are worth 2, so 100 - 10 - 5 - 2 = 83. The chip writes the 2 as "2.0",
        // while the totals keep two decimals.
        QTest::newRow("coupon, balance and coins") << "100"
                                                   << "0"
                                                   << "10"
                                                   << "5"
                                                   << "40"
                                                   << "0.05" << false << false << "100.00 KD"
                                                   << "83.00 KD"
                                                   << "83.00"
                                                   << ""
                                                   << "- 2.0 KD";
        // The balance pays the debts first. Of the 20 owed, 5 is covered and 15 remains; the
        // purchase part is 100 - 20 = 80 and is untouched by the balance. Pay Now adds the two: 80
        // + 15 = 95.
        QTest::newRow("debts 20, balance 5") << "100"
                                             << "20"
                                             << "5"
                                             << "0.00"
                                             << "0.00"
                                             << "0.05" << false << false << "100.00 KD"
                                             << "95.00 KD"
                                             << "80.00"
                                             << "15.00 KD"
                                             << "";
        // The balance covers the debts and the 10 left over goes to the purchase: 100 - 20 - 10 =
        // 70. The debts row stays visible with 0.00, since its visibility follows the debts
        // themselves and not what remains of them.
        QTest::newRow("debts 20, balance 30") << "100"
                                              << "20"
                                              << "30"
                                              << "0.00"
                                              << "0.00"
                                              << "0.05" << false << false << "100.00 KD"
                                              << "70.00 KD"
                                              << "70.00"
                                              << "0.00 KD"
                                              << "";
        // calcTotal() may go negative: 50 - 20 - 25 - 10 = -5. The Pay Now label shows 0.00 in
        // that case, although the debts row still reads 20.00.
        QTest::newRow("purchase below zero") << "50"
                                             << "20"
                                             << "0.00"
                                             << "25"
                                             << "200"
                                             << "0.05" << false << false << "50.00 KD"
                                             << "0.00 KD"
                                             << "-5.00"
                                             << "20.00 KD"
                                             << "- 10.0 KD";
        // Pay Now takes off the balance alone, 12 - 2 = 10. calcTotal() also takes the coupon of 5
        // and the coins worth 2, which gives 3.
        QTest::newRow("upgrade ignores coupon and coins") << "12"
                                                          << "0"
                                                          << "2"
                                                          << "5"
                                                          << "40"
                                                          << "0.05" << true << false << "12.00 KD"
                                                          << "10.00 KD"
                                                          << "3.00"
                                                          << ""
                                                          << "- 2.0 KD";
        // While the coins load, the label has no amount, so the expected text is "Pay Now " with
        // its trailing space, and calcTotal() is 0. The amount text does not wait for the coins.
        QTest::newRow("coins loading") << "100"
                                       << "0"
                                       << "0.00"
                                       << "0.00"
                                       << "0.00"
                                       << "0.05" << false << true << "100.00 KD"
                                       << ""
                                       << "0.00"
                                       << ""
                                       << "";
        // 10 coins at 0.05 are worth 0.5. The chip writes "0.5" where the label writes "99.50", so
        // the two must not share one format.
        QTest::newRow("coins chip in shortest form") << "100"
                                                     << "0"
                                                     << "0.00"
                                                     << "0.00"
                                                     << "10"
                                                     << "0.05" << false << false << "100.00 KD"
                                                     << "99.50 KD"
                                                     << "99.50"
                                                     << ""
                                                     << "- 0.5 KD";
        // Two formats meet here: the price text has at least two decimals and keeps a third, while
        // toTwoDecimals() rounds 12.345 up to 12.35.
        QTest::newRow("a third decimal kept") << "12.345"
                                              << "0"
                                              << "0.00"
                                              << "0.00"
                                              << "0.00"
                                              << "0.05" << false << false << "12.345 KD"
                                              << "12.345 KD"
                                              << "12.35"
                                              << ""
                                              << "";
        // A double gives 67 x 0.015 = 1.00499...: 1.00.
        QTest::newRow("67 coins at 0.015") << "10"
                                           << "0"
                                           << "0.00"
                                           << "0.00"
                                           << "67"
                                           << "0.015" << false << false << "10.00 KD"
                                           << "8.99 KD"
                                           << "8.99"
                                           << ""
                                           << "- 1.01 KD";
        // Through doubles 0.30 - 0.10 - 0.20 is -2.7e-17: "-0.00".
        QTest::newRow("nothing left, never -0.00") << "0.30"
                                                   << "0"
                                                   << "0.20"
                                                   << "0.10"
                                                   << "0.00"
                                                   << "0.05" << false << false << "0.30 KD"
                                                   << "0.00 KD"
                                                   << "0.00"
                                                   << ""
                                                   << "";
        // An empty rate reads as 0, so 40 coins take nothing off. The chip is still shown, as "-
        // 0.0 KD", because it depends on the count of coins used and not on their worth.
        QTest::newRow("a rate not loaded counts 0") << "10"
                                                    << "0"
                                                    << "0.00"
                                                    << "0.00"
                                                    << "40"
                                                    << "" << false << false << "10.00 KD"
                                                    << "10.00 KD"
                                                    << "10.00"
                                                    << ""
                                                    << "- 0.0 KD";
    }
    void totals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, debts);
        QFETCH(QString, balance);
        QFETCH(QString, coupon);
        QFETCH(QString, coinsUsed);
        QFETCH(QString, rate);
        QFETCH(bool, upgrade);
        QFETCH(bool, coinsLoading);
        QFETCH(QString, amountText);
        QFETCH(QString, payNow);
        QFETCH(QString, calcTotal);
        QFETCH(QString, debtText);
        QFETCH(QString, coinsChip);
        // The upgrade page is opened with both flags, and the other rows with none. The page is
        // made before the cart is filled, which also checks that its texts are worked out when
        // read and not when the page is built.
        auto s = page(upgrade ? QVariantMap{{"fromUpgrade", true}, {"fromLocked", true}} : QVariantMap{});
        cart->setAmountToPay(Money::parseOr0(amount));
        cart->setTotalDebts(Money::parseOr0(debts));
        cart->setBalanceUsed(balance);
        cart->setCouponDiscount(coupon);
        cart->setCoinsUsed(coinsUsed);
        // 500 coins are owned, more than a row uses (200 at most), so the number owned does not
        // limit these figures.
        cart->setMyCoins(coins(500, rate));
        cart->setCoinsLoading(coinsLoading);
        QCOMPARE(s->amountText(), amountText);
        // translate() supplies the first words and the row only what follows them, so an empty
        // column still demands the space after "Pay Now".
        QCOMPARE(s->payNowText(), translate("Pay Now") + " " + payNow);
        QCOMPARE(s->calcTotal().toTwoDecimals(), calcTotal);
        // An empty debtText stands for a hidden row, so visibility is checked for each data row
        // and the text just where the row is shown.
        QCOMPARE(s->showDebts(), !debtText.isEmpty());
        if (!debtText.isEmpty())
            QCOMPARE(s->debtText(), debtText);
        QCOMPARE(s->coinsChip(), coinsChip);
        // The chip is hidden for the unused text "0.00" and otherwise written as a price: 10
        // becomes "- 10.00 KD", unlike the coins chip with its shorter form.
        QCOMPARE(s->balanceChip(),
                 balance == "0.00" ? QString() : "- " + Money::parseOr0(balance).toPriceText() + " KD");
    }

    // ---- the balance and coins entry

    void limits_data()
    {
        QTest::addColumn<QString>("wallet");
        // The number of coins owned caps the limit from above. The column is an int, and coins()
        // widens it to the 64-bit count.
        QTest::addColumn<int>("owned");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        // A negative value puts even an unused balance beyond the debts. With -2, the balance of
        // 0.00 exceeds them by 2, so the coins may cover 10 - 2 - 2 = 6, and 6 / 0.05 - 0.01 =
        // 119.99 is cut to 119.
        QTest::addColumn<QString>("debts");
        // The first payment of an instalment plan. When it is above 0 the coins limit is worked
        // out from it; 0 means no plan, and the whole amount takes its place.
        QTest::addColumn<QString>("first"); // N
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QString>("balance");
        // Coins already used lower the balance limit but not the coins limit: with 20 used at
        // 0.05, the wallet above the amount is held to 10 - 2 - 1 = 7, yet the coins limit stays
        // 150.
        QTest::addColumn<QString>("coinsUsed");
        // QTest compares column types exactly, so the rows wrap this value in qint64() and write
        // the slider values as doubles; a plain int would not match.
        QTest::addColumn<qint64>("coinsMax");
        QTest::addColumn<QString>("balanceMax");
        // The slider's end follows the coins limit but does not go below 0. With a coupon of 6 on
        // a first payment of 5 the limit is (5 - 6) / 0.05 = -20, and both the end and the step
        // become 0.
        QTest::addColumn<double>("coinsTo");
        QTest::addColumn<double>("coinsStep");
        // 150 coins at 0.05 are worth 7.50.
        QTest::newRow("first payment below the coins") << "25" << 150 << "0.05"
                                                       << "40"
                                                       << "0"
                                                       << "5"
                                                       << "0.00"
                                                       << "0.00"
                                                       << "0" << qint64(100) << "25.000" << 100.0 << 1.0;
        // The first payment would allow 10 / 0.05 = 200 coins, but 150 are owned, so the number
        // owned decides.
        QTest::newRow("first payment above the coins") << "25" << 150 << "0.05"
                                                       << "40"
                                                       << "0"
                                                       << "10"
                                                       << "0.00"
                                                       << "0.00"
                                                       << "0" << qint64(150) << "25.000" << 150.0 << 1.0;
        // Without a plan the coupon comes off the amount: 4 - 1 = 3, which is 60 coins at 0.05.
        // The balance limit is the same 3, as the wallet of 25 is above it.
        QTest::newRow("no plan: the amount less the coupon") << "25" << 150 << "0.05"
                                                             << "4"
                                                             << "0"
                                                             << "0"
                                                             << "1"
                                                             << "0.00"
                                                             << "0" << qint64(60) << "3.000" << 60.0 << 1.0;
        // With no debts, the whole balance of 2 counts against the first payment: (5 - 2) / 0.05 =
        // 60. With a plan the 0.01 taken off in the next row is not applied, so the result stays
        // 60 and not 59.
        QTest::newRow("balance beyond the debts, plan") << "25" << 150 << "0.05"
                                                        << "40"
                                                        << "0"
                                                        << "5"
                                                        << "0.00"
                                                        << "2"
                                                        << "0" << qint64(60) << "25.000" << 60.0 << 1.0;
        // rd(3 / 0.05 - 0.01) = 59.99, cut to 59.
        QTest::newRow("balance beyond the debts, no plan") << "25" << 150 << "0.05"
                                                           << "4"
                                                           << "0"
                                                           << "0"
                                                           << "0.00"
                                                           << "1"
                                                           << "0" << qint64(59) << "4.000" << 59.0 << 1.0;
        // W = 5 is not above T = 10: the whole wallet.
        QTest::newRow("wallet within the amount") << "5" << 0 << "0.05"
                                                  << "10"
                                                  << "0"
                                                  << "0"
                                                  << "0.00"
                                                  << "0.00"
                                                  << "0" << qint64(0) << "5.000" << 0.0 << 0.0;
        // W above T = 10 - (2 + 1): A - K - cv.
        QTest::newRow("wallet above the amount") << "25" << 150 << "0.05"
                                                 << "10"
                                                 << "0"
                                                 << "0"
                                                 << "2"
                                                 << "0.00"
                                                 << "20" << qint64(150) << "7.000" << 150.0 << 1.0;
        // Debts below 0 count as 0 in D' but are still subtracted: 10 + 0 - 3 + 2.
        QTest::newRow("debts below zero") << "25" << 150 << "0.05"
                                          << "10"
                                          << "-2"
                                          << "0"
                                          << "2"
                                          << "0.00"
                                          << "20" << qint64(119) << "9.000" << 119.0 << 1.0;
        // A coupon above the first payment: a negative limit, a slider fixed at 0.
        QTest::newRow("negative limit") << "25" << 150 << "0.05"
                                        << "40"
                                        << "0"
                                        << "5"
                                        << "6"
                                        << "0.00"
                                        << "0" << qint64(-20) << "25.000" << 0.0 << 0.0;
        // A rate of 0 must give a limit of 0 instead of a division by zero. The balance limit does
        // not depend on it and remains the whole wallet.
        QTest::newRow("rate 0") << "25" << 150 << "0"
                                << "40"
                                << "0"
                                << "5"
                                << "0.00"
                                << "0.00"
                                << "0" << qint64(0) << "25.000" << 0.0 << 0.0;
        // An empty wallet text counts as 0 and limits the balance to 0. The coins are unaffected:
        // 10 / 0.05 = 200, capped at the 150 owned.
        QTest::newRow("wallet not loaded") << "" << 150 << "0.05"
                                           << "40"
                                           << "0"
                                           << "10"
                                           << "0.00"
                                           << "0.00"
                                           << "0" << qint64(150) << "0.000" << 150.0 << 1.0;
    }
    void limits()
    {
        QFETCH(QString, wallet);
        QFETCH(int, owned);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, debts);
        QFETCH(QString, first);
        QFETCH(QString, coupon);
        QFETCH(QString, balance);
        QFETCH(QString, coinsUsed);
        QFETCH(qint64, coinsMax);
        QFETCH(QString, balanceMax);
        QFETCH(double, coinsTo);
        QFETCH(double, coinsStep);
        // These are plain setters with no request behind them, and the entries are created after
        // them. Both limits depend on the same cart values, so one row can check the two entries
        // side by side.
        cart->setWalletBalance(wallet);
        cart->setMyCoins(coins(owned, rate));
        cart->setAmountToPay(Money::parseOr0(amount));
        cart->setTotalDebts(Money::parseOr0(debts));
        cart->setFirstPaymentTotal(Money::parseOr0(first));
        cart->setCouponDiscount(coupon);
        cart->setBalanceUsed(balance);
        cart->setCoinsUsed(coinsUsed);
        // A new entry works on the balance; setIsBalance(false) turns it to the coins. The second
        // entry below relies on that default.
        UseBalanceState coinsEntry;
        coinsEntry.setIsBalance(false);
        UseBalanceState balanceEntry;
        QCOMPARE(coinsEntry.coinsMax(), coinsMax);
        // Both sides go through Money and its short text, so "25.000" in a row and a limit held as
        // 25 compare equal. The number of decimals is not tested here.
        QCOMPARE(balanceEntry.balanceMax().toShortText(), Money::parseOr0(balanceMax).toShortText());
        QCOMPARE(coinsEntry.sliderTo(), coinsTo);
        QCOMPARE(coinsEntry.stepSize(), coinsStep);
        // The balance slider: 100 steps a dinar of the limit's whole part.
        const Money bmax = balanceEntry.balanceMax();
        // A limit of 0 or less gives a slider that ends at 0, as for the wallet that is not
        // loaded.
        QCOMPARE(balanceEntry.sliderTo(), bmax > Money() ? bmax.toDouble() : 0.0);
        // For a limit of 25 the step is 25 / 2500 = 0.01. For 5.5 it would be 5.5 / 500 = 0.011,
        // since just the whole part is multiplied. A limit below one dinar has a whole part of 0
        // and takes step 0, which avoids dividing by zero.
        QCOMPARE(balanceEntry.stepSize(), bmax.wholePart() > 0 ? bmax.toDouble() / (100 * bmax.wholePart()) : 0.0);
    }

    void typed_data()
    {
        QTest::addColumn<bool>("isBalance");
        QTest::addColumn<QString>("typed");
        // What the text field shows after submission. It is in dinars for coins as well, while the
        // cart stores a count of coins.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("balanceUsed");
        QTest::addColumn<QString>("coinsUsed");
        // 7.37 / 0.05 = 147.4: 147 coins, shown as 7.35.
        QTest::newRow("coins in dinars") << false << "7.37"
                                         << "7.35"
                                         << "0.00"
                                         << "147";
        // 9 / 0.05 would be 180 coins. The 150 owned are the limit, and the field is rewritten to
        // their worth, 7.50.
        QTest::newRow("coins above the limit") << false << "9"
                                               << "7.50"
                                               << "0.00"
                                               << "150";
        // A text with three decimals is shortened in the field and nothing else happens: the cart
        // keeps its unused "0.00". The value takes effect when the shortened text is submitted
        // again.
        QTest::newRow("three decimals only cut (coins)") << false << "3.456"
                                                         << "3.45"
                                                         << "0.00"
                                                         << "0.00";
        QTest::newRow("three decimals only cut (balance)") << true << "3.456"
                                                           << "3.45"
                                                           << "0.00"
                                                           << "0.00";
        // The field is tidied to "5" but the cart receives the text as typed, so code reading
        // balanceUsed() must parse it and not compare it as a string.
        QTest::newRow("leading zeros") << true << "005"
                                       << "5"
                                       << "005"
                                       << "0.00";
        QTest::newRow("balance below the limit") << true << "12.5"
                                                 << "12.5"
                                                 << "12.5"
                                                 << "0.00";
        // The amount of 40 would allow 30, but the wallet holds 25. The limit replaces the typed
        // value in both the field and the cart, written with two decimals.
        QTest::newRow("balance above the limit") << true << "30"
                                                 << "25.00"
                                                 << "25.00"
                                                 << "0.00";
        // Submitting nothing leaves the field empty and the cart at its unused "0.00".
        QTest::newRow("empty field") << true << ""
                                     << ""
                                     << "0.00"
                                     << "0.00";
    }
    void typed()
    {
        QFETCH(bool, isBalance);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, balanceUsed);
        QFETCH(QString, coinsUsed);
        // This gives limits of 25 for the balance and, with no first payment set, 150 coins, or
        // 7.50 dinars. The row values above are chosen around these two.
        cart->setWalletBalance("25.000");
        cart->setMyCoins(coins(150, "0.05"));
        cart->setAmountToPay(m("40"));
        UseBalanceState entry;
        entry.setIsBalance(isBalance);
        entry.onFieldSubmitted(typed);
        QCOMPARE(entry.fieldText(), field);
        QCOMPARE(cart->balanceUsed(), balanceUsed);
        QCOMPARE(cart->coinsUsed(), coinsUsed);
        // A second submission applies the cut text.
        if (typed == "3.456") {
            // The text is read back from the entry, as the field would send it. For the coins,
            // 3.45 / 0.05 = 69, a whole number, so nothing more is cut.
            entry.onFieldSubmitted(entry.fieldText());
            QCOMPARE(isBalance ? cart->balanceUsed() : cart->coinsUsed(), isBalance ? QString("3.45") : QString("69"));
        }
    }

    // Covers what may stand in the field while typing. Unfinished numbers such as "12." and ".5"
    // have to pass, or the user could not type through them; a sign, an exponent or digits outside
    // ASCII must not.
    void fieldFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("a point at the end") << "12." << true;
        QTest::newRow("a point first") << ".5" << true;
        QTest::newRow("a point alone") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("a sign") << "-3" << false;
        QTest::newRow("letters") << "1e3" << false;
        QTest::newRow("Arabic digits") << "\u0661\u0662" << false;
    }
    void fieldFilter()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(UseBalanceState::acceptsEdit(text), accepted);
        // The rule exists twice, as a function and as a regular expression. Each text is put to
        // both so that a change to one cannot leave the other behind.
        QCOMPARE(UseBalanceState::filter().match(text).hasMatch(), accepted);
    }

    // The slider calls differ in what they enforce: the start just drops the fraction, while a
    // move also applies the limit. The values are chosen so that each step gives a different
    // result.
    void sliders()
    {
        cart->setWalletBalance("25.000");
        cart->setMyCoins(coins(150, "0.05"));
        cart->setAmountToPay(m("40"));
        cart->setFirstPaymentTotal(m("5")); // at most 100 coins
        UseBalanceState coinsEntry;
        coinsEntry.setIsBalance(false);
        coinsEntry.sliderStarted(120.7);
        // 120 is above the limit of 100 and still accepted, because the start of a drag does not
        // check the limit.
        QCOMPARE(cart->coinsUsed(), QString("120"));
        coinsEntry.sliderMoved(130.2);
        // Above the limit: brought down to it.
        QCOMPARE(cart->coinsUsed(), QString("100"));
        QCOMPARE(coinsEntry.fieldText(), QString("5.0"));
        coinsEntry.sliderEnded(40.9);
        QCOMPARE(cart->coinsUsed(), QString("40"));
        // The entered number and the used text are separate values in the cart. Ending the drag
        // must leave both at 40, with the fraction of 40.9 dropped.
        QCOMPARE(cart->coinsEntered(), 40.0);
        QCOMPARE(coinsEntry.fieldText(), QString("2.0"));
        // Ending a coins move rewrites the balance from its slider, as a plain decimal.
        QCOMPARE(cart->balanceUsed(), QString("0.0"));

        // Moving the balance slider checks the coins against their limit too.
        cart->setCoinsEntered(140);
        cart->setCoinsUsed("140");
        UseBalanceState balanceEntry;
        balanceEntry.sliderMoved(3.456);
        // The slider rounds 3.456 to 3.46, whereas a typed 3.456 is cut to 3.45.
        QCOMPARE(cart->balanceEntered(), 3.46);
        QCOMPARE(cart->coinsUsed(), QString("100"));
        QCOMPARE(balanceEntry.fieldText(), QString("3.46"));
        // The end is kept within the balance limit: here the whole wallet.
        balanceEntry.sliderEnded(36);
        // The 100 coins are worth 5, so the amount leaves 40 - 5 = 35 for the balance. The wallet
        // of 25 is lower and decides, so 36 becomes 25.
        QCOMPARE(cart->balanceUsed(), QString("25.0"));
        QCOMPARE(balanceEntry.fieldText(), QString("25.0"));
    }

    // ---- coupons

    void couponCards()
    {
        f.signIn();
        // The cards come from the cart's loaded list, so the coupons are fetched directly here
        // without opening the page.
        PEXA_AWAIT(cart->getMyCoupons(1));
        auto s = page();
        QStringList values;
        for (const QVariant &c : s->couponCards())
            values << c.toMap().value("code").toString() + "=" + c.toMap().value("value").toString();
        const QString kd = translate("KD");
        // The order matters beyond this test: pick() takes a position, and other tests use 0, 2
        // and 5 for SAVE10, PERCENT10 and FRIENDS3. A card shows a whole percentage, so 12.5
        // appears as 12%, although applyCoupon() shows that the discount is computed with 12.5.
        QCOMPARE(values, (QStringList{"SAVE10=10.000 " + kd, "WELCOME=5.000 " + kd, "PERCENT10=10%", "HALF12.5=12%",
                                      "NOFIXED05=5.000 " + kd, "FRIENDS3=3.000 " + kd}));
        QCOMPARE(s->couponCards().last().toMap().value("registered").toString(),
                 "2" + translate(" Currently registered "));
        QVERIFY(s->showAvailableCoupons());
        // The same loaded coupons are in the cart, so it is the flag that hides the strip on the
        // locked page.
        QVERIFY(!page({{"fromLocked", true}})->showCouponStrip());
    }

    void applyCoupon_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("first"); // firstPaymentTotal
        QTest::addColumn<bool>("applied");
        // A percentage discount is computed and written with two decimals, such as 4.00. A fixed
        // one keeps the three decimals it arrived with, such as 5.000.
        QTest::addColumn<QString>("discount");
        // The id tells how far a refused coupon got: "" when the amount check turns it down, and
        // "0", the value set on opening, when the server refuses the code.
        QTest::addColumn<QString>("couponId");
        QTest::addColumn<bool>("mustApply");
        QTest::addColumn<QStringList>("shown");
        const QString tooMuch = "The coupon value is more than the required amount";
        QTest::newRow("10 % of 40") << "PERCENT10"
                                    << "0" << true << "4.00"
                                    << "31" << false << QStringList{};
        // 12.5 % of 8 is exactly 1.00; using the 12 shown on the card would give 0.96. The code
        // has eight characters, so typing it starts no check, and apply() has to make its own.
        QTest::newRow("12.5 % of 8") << "HALF12.5"
                                     << "0" << true << "1.00"
                                     << "32" << false << QStringList{};
        // Without is_fixed a coupon is applied as a fixed amount.
        QTest::newRow("no is_fixed") << "NOFIXED05"
                                     << "0" << true << "5.000"
                                     << "33" << false << QStringList{};
        // The coupon's 30 exceeds the 20 it would reduce, so it is turned down and
        // mustApplyCoupon() is left set.
        QTest::newRow("fixed 30 against 20") << "FIXED3020"
                                             << "0" << false << "0.00"
                                             << "" << true << QStringList{tooMuch};
        // When the server reports nothing to reduce, the first payment is compared instead: 30
        // fits within 50 and the coupon is applied.
        QTest::newRow("nothing to reduce, first payment 50") << "ZERO30ABC"
                                                             << "50" << true << "30.000"
                                                             << "35" << false << QStringList{};
        // The same coupon against a first payment of 20 is too large. Unlike the fixed 30 against
        // 20, this refusal does not set mustApplyCoupon().
        QTest::newRow("nothing to reduce, first payment 20") << "ZERO30ABC"
                                                             << "20" << false << "0.00"
                                                             << "" << false << QStringList{tooMuch};
        QTest::newRow("refused by the server") << "NOSUCH123"
                                               << "0" << false << "0.00"
                                               << "0" << false << QStringList{"This coupon is not valid"};
    }
    void applyCoupon()
    {
        QFETCH(QString, code);
        QFETCH(QString, first);
        QFETCH(bool, applied);
        QFETCH(QString, discount);
        QFETCH(QString, couponId);
        QFETCH(bool, mustApply);
        QFETCH(QStringList, shown);
        f.signIn();
        auto s = page();
        // Opening resets the balance and the coupon, so the values below must be set after it or
        // they would be lost.
        PEXA_AWAIT(s->initState());
        cart->setFirstPaymentTotal(Money::parseOr0(first));
        cart->setBalanceUsed("3");
        cart->setShowBalance(true);
        s->couponTextEdited(code);
        // Drops what was shown so far, so the comparison below sees just what apply() reports.
        f.messages->clear();
        PEXA_AWAIT(s->apply());
        QCOMPARE(cart->isApplied(), applied);
        QCOMPARE(cart->couponDiscount(), discount);
        QCOMPARE(cart->couponId(), couponId);
        QCOMPARE(cart->mustApplyCoupon(), mustApply);
        QCOMPARE(f.shown(), shown);
        // Apply always starts over with no balance and no coins.
        QCOMPARE(cart->balanceUsed(), QString("0.00"));
        QVERIFY(!cart->showBalance());
        QCOMPARE(s->showCouponDiscount(), applied);
        // Once a coupon is applied the page locks it and shows the discount; a refused one must do
        // neither.
        QCOMPARE(s->couponLocked(), applied);
        if (applied)
            QCOMPARE(s->couponDiscountText(), "- " + discount + " KD");
    }

    void ninthCharacterChecks()
    {
        f.signIn();
        auto s = page();
        PEXA_AWAIT(s->initState());
        // Counted after opening, so that the comparisons below measure just what the edits cause.
        const qsizetype before = f.requestsTo("coupon/check_by_code").size();
        s->couponTextEdited("PERCENT1");
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), before);
        s->couponTextEdited("PERCENT10");
        // couponTextEdited() starts the check and returns without anything to await, so the result
        // has to be polled for.
        QTRY_VERIFY(cart->isValidCoupon());
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), before + 1);
        QVERIFY(!cart->isApplied());
        // Going back to eight characters makes the earlier answer invalid at once, without waiting
        // for a request.
        s->couponTextEdited("PERCENT1");
        QVERIFY(!cart->isValidCoupon());
        s->couponTextEdited("");
        QCOMPARE(cart->couponCode(), QString());
    }

    void appliedTwice()
    {
        f.signIn();
        auto s = page();
        PEXA_AWAIT(s->initState());
        s->couponTextEdited("PERCENT10");
        PEXA_AWAIT(s->apply());
        QVERIFY(cart->isApplied());
        const qsizetype checks = f.requestsTo("coupon/check_by_code").size();
        // Gives the second apply() something to clear. It refuses the coupon as already applied,
        // but still resets the coins and closes their entry.
        cart->setCoinsUsed("20");
        cart->setShowCoins(true);
        f.messages->clear();
        PEXA_AWAIT(s->apply());
        QCOMPARE(f.shown(), QStringList{translate("You already applied this coupon")});
        QCOMPARE(cart->coinsUsed(), QString("0.00"));
        QVERIFY(!cart->showCoins());
        // An applied coupon is recognised from the cart, so the repeated call costs no request.
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), checks);
        // The close mark takes it off again.
        s->removeCoupon();
        QVERIFY(!cart->isApplied());
        // Removal leaves the id as "0.00", while opening the page sets "0". Both mean no coupon,
        // so code testing for one must accept the other text too.
        QCOMPARE(cart->couponId(), QString("0.00"));
        QCOMPARE(cart->couponDiscount(), QString("0.00"));
        QCOMPARE(cart->couponCode(), QString());
    }

    void nothingToReduceStopsApplyAndPick()
    {
        f.signIn();
        auto s = page();
        PEXA_AWAIT(s->initState());
        cart->setFirstPaymentTotal(m("50"));
        s->couponTextEdited("ZERO30ABC");
        // Waits for the typed code's check to end, so that its answer of 0 is in the cart and its
        // request is counted before the number of checks is taken below.
        QTRY_COMPARE(cart->amountToBeDiscounted(), QString("0"));
        // Taking the coupon off does not clear the amount to be discounted. That leftover 0 is
        // what pick() still refuses on below.
        s->removeCoupon();
        const qsizetype checks = f.requestsTo("coupon/check_by_code").size();
        f.messages->clear();
        PEXA_AWAIT(s->apply());
        // The two actions differ while blocked: apply() returns without a message, and pick()
        // reports an invalid coupon. Neither sends a check.
        QCOMPARE(f.shown(), QStringList{});
        PEXA_AWAIT(s->pick(0));
        QCOMPARE(f.shown(), QStringList{translate("Invalid coupon")});
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), checks);
        // A later check with something to reduce opens both again.
        s->couponTextEdited("PERCENT10");
        // Typing is not blocked, so its check can replace the 0. Once 40.000 is stored, the pick
        // goes through again.
        QTRY_COMPARE(cart->amountToBeDiscounted(), QString("40.000"));
        PEXA_AWAIT(s->pick(0));
        QCOMPARE(cart->couponCode(), QString("SAVE10"));
        QVERIFY(cart->isValidCoupon());
        // On the course checkout a pick validates the coupon but leaves applying it to the user.
        QVERIFY(!cart->isApplied());
    }

    void pickWhileLoadingDoesNothing()
    {
        f.signIn();
        // Fills the cards first, so that pick(0) has a coupon to choose and is held back by the
        // loading flag and not by an empty list.
        PEXA_AWAIT(cart->getMyCoupons(1));
        auto s = page();
        cart->setCouponsLoading(true);
        const qsizetype checks = f.requestsTo("coupon/check_by_code").size();
        PEXA_AWAIT(s->pick(0));
        QCOMPARE(cart->couponCode(), QString());
        QCOMPARE(f.requestsTo("coupon/check_by_code").size(), checks);
    }

    void staleCheckIsIgnored()
    {
        f.signIn();
        auto s = page();
        PEXA_AWAIT(s->initState());
        // The ninth character's check is slow; the pick after it answers first.
        QVERIFY(f.server.script(QJsonObject{{"path", "coupon/check_by_code"}, {"delay_ms", 800}, {"times", 1}}));
        s->couponTextEdited("FIXED3020");
        // The delay is scripted for one request. Waiting until the typed check has reached the
        // server makes sure that check takes the delay and the pick after it does not.
        QTRY_COMPARE(f.requestsTo("coupon/check_by_code").size(), 1);
        PEXA_AWAIT(s->pick(2)); // PERCENT10
        QVERIFY(cart->isValidCoupon());
        QCOMPARE(cart->couponId(), QString("31"));
        // The slow reply comes after 800 ms, so 1200 ms lets it arrive. Without the wait the
        // comparisons below would pass before the old answer had a chance to overwrite the new
        // one.
        QTest::qWait(1200); // past the slow reply
        QCOMPARE(cart->couponId(), QString("31"));
        QCOMPARE(cart->selectedCouponRecord().code.value_or(QString()), QString("PERCENT10"));
        QCOMPARE(cart->amountToBeDiscounted(), QString("40.000"));
        QVERIFY(cart->isValidCoupon());
        PEXA_AWAIT(s->apply());
        // Applying uses the picked coupon's figures, 10 % of 40.000, and not those of the fixed
        // coupon whose answer came late.
        QCOMPARE(cart->couponDiscount(), QString("4.00"));
    }

    // The class checkout has no Apply: a picked coupon shows its discount and the amount
    // charged at once, and goes with the join; the course checkout still waits for Apply.
    void aPickedCouponOnTheClassCheckout_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("payNow");
        // The pick applies the coupon and clears the balance of 5, so 50 - 4 = 46 is charged. Had
        // the balance stayed, it would be 41.
        QTest::newRow("active class") << true << true << "46.00 KD";
        QTest::newRow("course") << false << false << "45.00 KD"; // the balance of 5 stays
    }
    void aPickedCouponOnTheClassCheckout()
    {
        QFETCH(bool, active);
        QFETCH(bool, applied);
        QFETCH(QString, payNow);
        f.signIn();
        auto s = active ? page({{"amount", 50}, {"fromActive", true}}) : page({{"amount", 50}});
        PEXA_AWAIT(s->initState());
        // Set after opening, which would have reset it, so that the pick has a balance to clear or
        // to keep.
        cart->setBalanceUsed("5");
        PEXA_AWAIT(s->pick(2)); // PERCENT10: 10 % of 40.000
        QVERIFY(cart->isValidCoupon());
        QCOMPARE(cart->couponId(), QString("31"));
        QCOMPARE(cart->isApplied(), applied);
        QCOMPARE(s->showCouponDiscount(), applied);
        QCOMPARE(cart->couponDiscount(), applied ? QString("4.00") : QString("0.00"));
        if (applied) {
            QCOMPARE(s->couponDiscountText(), QString("- 4.00 KD"));
            QCOMPARE(cart->balanceUsed(), QString("0.00")); // the coupon alone was fitted
        }
        QCOMPARE(s->payNowAmountText(), payNow);
    }

    // Picks the coupon that needs friends and checks the status in both languages. QtTest finds
    // the rows by the _data suffix, so it does not matter that they are defined below.
    void friendsCouponStatus()
    {
        QFETCH(QString, lang);
        f.signIn();
        // Chosen before the page opens, so its loads and texts run in the row's language.
        LanguageStore::instance().setLang(lang);
        auto s = page();
        PEXA_AWAIT(s->initState());
        PEXA_AWAIT(s->pick(5)); // FRIENDS3
        QVERIFY(s->showFriendStatus());
        QCOMPARE(s->friendSentence(),
                 lang == "en" ? QString("The course(s) will not be active until you and 2 more student register")
                              : QString("ستبقى الكورسات مقفلة حتى تشترك أنت و 2 طلاب أخرون"));
        QCOMPARE(s->friendStudents(),
                 (QStringList{translate("• student") + " : Sara Ali", translate("• student") + " : Omar Nasser"}));
        // The same coupon is still selected in the cart, so the flag alone hides the status on the
        // class checkout.
        QVERIFY(!page({{"fromActive", true}})->showFriendStatus());
        // No sentence once nobody else is needed.
        auto c = cart->selectedCouponRecord();
        // This changes a copy; the page sees it after setSelectedCoupon(). Both the number left
        // and the list are emptied, as the sentence and the student lines are checked separately.
        c.studentsLeft = 0;
        c.students.clear();
        cart->setSelectedCoupon(c);
        QCOMPARE(s->friendSentence(), QString());
        QVERIFY(s->friendStudents().isEmpty());
    }
    void friendsCouponStatus_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }

    // ---- sections by flag

    void sections_data()
    {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("fieldEmpty");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<bool>("coinsButton");
        QTest::newRow("order") << QVariantMap{} << true << true << false << true << true;
        // The locked page keeps the coupon field but starts it empty and has no strip of cards.
        // The class page is the reverse: cards and no field, and no coins button either.
        QTest::newRow("locked") << QVariantMap{{"fromLocked", true}} << false << true << true << false << true;
        QTest::newRow("active class") << QVariantMap{{"fromActive", true}} << false << false << false << true << false;
    }
    void sections()
    {
        QFETCH(QVariantMap, args);
        QFETCH(bool, header);
        QFETCH(bool, field);
        QFETCH(bool, fieldEmpty);
        QFETCH(bool, strip);
        QFETCH(bool, coinsButton);
        f.signIn();
        // Loads coupons for each row, so a hidden strip is due to the flag and not to an empty
        // list.
        PEXA_AWAIT(cart->getMyCoupons(1));
        auto s = page(args);
        QCOMPARE(s->noFlag(), header);
        QCOMPARE(s->showCouponField(), field);
        QCOMPARE(s->fromLocked(), fieldEmpty);
        QCOMPARE(s->showCouponStrip(), strip);
        QCOMPARE(s->showCoinsButton(), coinsButton);
        // The separators disappear just on the class page, so the expected value is taken from the
        // arguments and needs no column.
        QCOMPARE(s->separators(), !args.contains("fromActive"));
    }

    void createFriendCouponOpensTheChoice()
    {
        models::installments::Installments plan;
        plan.canFriendCoupon = 1;
        cart->setInstallments(plan);
        // The page is a temporary and is gone after this statement. The dialog's properties are
        // read afterwards, so they have to stand on their own without the page.
        page()->createFriendCoupon();
        const QVariantMap top = Overlay::instance().dialogs().last().toMap();
        QCOMPARE(top.value("view").toString(), QString("CustomDialog"));
        const QVariantMap props = top.value("properties").toMap();
        QCOMPARE(props.value("image").toString(), QString("assets/images/friend_coupon_icon.svg"));
        QVERIFY(props.value("body").toString().endsWith("TypesFriendCoupon"));
        // The plan carries the permission as the number 1, and the dialog's body must receive it
        // as true.
        QCOMPARE(props.value("bodyProperties").toMap().value("canFriendCoupon").toBool(), true);
    }

    // ---- opening

    void openingResetsAndLoadsInTurn_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("order") << false;
        QTest::newRow("active class") << true;
    }
    void openingResetsAndLoadsInTurn()
    {
        QFETCH(bool, active);
        f.signIn();
        models::installments::Installments plan;
        plan.installments.append(models::installments::Installment{});
        // The debts on the page come from the plan's first instalment, so opening has to turn this
        // text into the 20 checked below.
        plan.installments[0].totalDebts = "20.000";
        cart->setInstallments(plan);
        // The cart is filled with leftovers of an earlier checkout, each different from its reset
        // value, so a reset that is left out shows up in the comparisons below.
        cart->setCouponId("15");
        cart->setCouponCode("SAVE10");
        cart->setIsApplied(true);
        cart->setMustApplyCoupon(true);
        cart->setBalanceUsed("3");
        cart->setCoinsEntered(40);
        cart->setFriendCouponCode("F1");
        // Requests made before opening, such as those of signing in, are left out by starting at
        // this position in the log.
        const qsizetype from = f.server.requests().size();
        auto s = page({{"amount", 150.5}, {"fromActive", active}});
        PEXA_AWAIT(s->initState());
        QCOMPARE(cart->couponId(), QString("0"));
        QCOMPARE(cart->couponCode(), QString());
        QVERIFY(!cart->isApplied());
        QVERIFY(!cart->mustApplyCoupon());
        QCOMPARE(cart->balanceUsed(), QString("0.00"));
        QCOMPARE(cart->coinsEntered(), 0.0);
        QCOMPARE(cart->friendCouponCode(), QString());
        QCOMPARE(cart->totalDebts(), m("20"));
        QCOMPARE(cart->amountToPay(), m("150.5"));
        QStringList order;
        const QJsonArray log = f.server.requests();
        for (qsizetype i = from; i < log.size(); ++i) {
            const QString path = log.at(i).toObject().value("path").toString();
            // Keeps the first appearance of each path, so a repeated request does not disturb the
            // check of the order.
            if (!order.contains(path))
                order << path;
        }
        QCOMPARE(order, (QStringList{"user/my_coupons", "user/my_coins", "user/my_wallet", "terms"}));
        // The first query parameter asks for friend coupons on the course checkout (1) and leaves
        // them out on the class checkout (0).
        QCOMPARE(f.requestsTo("user/my_coupons").last().toObject().value("query").toString().section('&', 0, 0),
                 QString("with_friend_coupon=%1").arg(active ? 0 : 1));
        // initState() finishes after the last load, so the flags can be checked straight away
        // without polling.
        QVERIFY(!cart->couponsLoading() && !cart->coinsLoading() && !cart->balanceLoading() && !cart->termsLoading());
        QCOMPARE(cart->walletBalance(), QString("25.000"));
        QCOMPARE(cart->myCoinsRecord().coinToDinar, QString("0.05"));
    }

    void aFailedLoadClearsItsFlag()
    {
        f.signIn();
        // The reply claims success but carries a bare number where the coins are expected, so the
        // failure arises in reading it and not in the request.
        QVERIFY(f.script("user/my_coins", QJsonObject{{"success", true}, {"data", 12}}));
        auto s = page({{"amount", "10"}});
        PEXA_AWAIT(s->initState());
        QVERIFY(!cart->coinsLoading());
        // The list holds exactly one message, so the loads after the failed one must have added
        // none.
        QCOMPARE(f.shown(), QStringList{translate("check your internet connection")});
        // The next loads ran all the same.
        QCOMPARE(cart->walletBalance(), QString("25.000"));
        QVERIFY(!cart->termsLoading());
    }

    // A load the server refuses is told once, in its words (the client shows the
    // refusal); a request that fails is told once by the page.
    void aFailedLoadIsToldOnce_data()
    {
        QTest::addColumn<QString>("path");
        // Selects both the kind of failure and the text expected: the server's own words for a
        // refusal, the general no-internet text for a dropped request.
        QTest::addColumn<bool>("dropped"); // the request fails; otherwise the server refuses it
        QTest::newRow("coins refused") << "user/my_coins" << false;
        QTest::newRow("balance refused") << "user/my_wallet" << false;
        QTest::newRow("coupons refused") << "user/my_coupons" << false;
        QTest::newRow("coins unreachable") << "user/my_coins" << true;
    }
    void aFailedLoadIsToldOnce()
    {
        QFETCH(QString, path);
        QFETCH(bool, dropped);
        f.signIn();
        if (dropped)
            QVERIFY(f.server.script(QJsonObject{{"path", path}, {"drop", true}, {"times", -1}}));
        else
            QVERIFY(
                f.script(path, QJsonObject{{"success", false}, {"message", "Not for now"}, {"data", QJsonValue()}}));
        auto s = page({{"amount", "10"}});
        PEXA_AWAIT(s->initState());
        // Comparing the whole list checks the number of messages as well as the wording. A second
        // report of the same failure, from the client or the page, would make the list longer.
        QCOMPARE(f.shown(), QStringList{dropped ? ApiException::noInternet().text() : "Not for now"});
        // Whichever load fails, the flags of the other loads and its own must be cleared, or the
        // page would go on showing that it is loading.
        QVERIFY(!cart->couponsLoading() && !cart->coinsLoading() && !cart->balanceLoading() && !cart->termsLoading());
    }
};

// Runs the tests with a QCoreApplication, which gives the awaits an event loop without needing a
// display. The .moc include below is required because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(ConfirmationTest)
#include "tst_confirmation.moc"
