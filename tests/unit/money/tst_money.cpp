/*
 * Checks exact decimal money: text is read into whole fils, a thousandth of a dinar each, then
 * formatted, summed, divided and converted at a rate. Qt Test first runs a _data slot to fill a
 * table, then the slot of the same name once per row. Rounding is the common thread: halves go
 * away from zero, and the result is rounded once, to the step asked for. Input that cannot be
 * read, and division by zero, give an empty optional instead of a number. One table covers
 * cart::requestAmount, which turns whatever was typed into an amount that can be sent.
 */
#include "student/cart/PaymentDialogs.h"
#include "core/utils/Money.h"

#include <QtTest>

namespace {
// Dereferences the parse result unchecked, so pass only text that Money::parse accepts; refused
// text belongs in the table of reads_data().
Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
} // namespace

// Qt Test finds the tests through the meta-object, so a new one must be a private slot to run.
// There are no data members: each test builds its own values, and their order does not matter.
class MoneyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("fils");
        // The cast is needed because a cell must have exactly the type of its column; a bare 12500
        // is an int and would stop the run with a type mismatch.
        QTest::newRow("three decimals") << "12.500" << true << qint64(12500);
        QTest::newRow("whole") << "150" << true << qint64(150000);
        QTest::newRow("one decimal") << "12.5" << true << qint64(12500);
        QTest::newRow("no whole part") << ".5" << true << qint64(500);
        QTest::newRow("trailing point") << "7." << true << qint64(7000);
        // The sign covers the fraction too: -(1 * 1000 + 5) is -1005, whereas adding the fraction
        // to a negative whole part would give -995.
        QTest::newRow("negative") << "-1.005" << true << qint64(-1005);
        QTest::newRow("plus") << "+2" << true << qint64(2000);
        // Digits past the third decimal decide the rounding: 1.0005 is 1000.5 fils and becomes
        // 1001, while 1.0004 is 1000.4 and becomes 1000.
        QTest::newRow("fourth decimal rounds up") << "1.0005" << true << qint64(1001);
        QTest::newRow("fourth decimal rounds down") << "1.0004" << true << qint64(1000);
        // A half moves away from zero, so -1000.5 fils becomes -1001 and mirrors the positive row.
        // Rounding halves upwards would give -1000.
        QTest::newRow("negative half away") << "-1.0005" << true << qint64(-1001);
        // Leading zeros add nothing to the value, so a long run of them must not count as an
        // amount that is too large.
        QTest::newRow("leading zeros") << "0000000000000000012.3" << true << qint64(12300);
        // At least one digit is required. ".5" and "7." pass because one side of the point has
        // one; an empty text, a lone sign and a lone point have none. The 0 in refused rows is a
        // filler that reads() does not compare.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("point only") << "." << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        // A comma is neither a thousands separator nor a decimal point, so "1,000" is refused, not
        // read as 1 or 1000.
        QTest::newRow("comma") << "1,000" << false << qint64(0);
        QTest::newRow("space") << " 5" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("nan") << "nan" << false << qint64(0);
        // This is the Arabic-Indic five, which Unicode classes as a digit. The parser takes ASCII
        // digits only, so a check with QChar::isDigit alone would let it through.
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0665") << false << qint64(0);
        // In fils this would be 9999999999999999000, above the qint64 maximum of
        // 9223372036854775807, so it must be refused before it can wrap.
        QTest::newRow("too long") << "9999999999999999" << false << qint64(0);
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, fils);
        const auto m = Money::parse(text);
        // A failed QCOMPARE returns from the slot, so the value below is read only when parsing
        // succeeded as expected.
        QCOMPARE(m.has_value(), valid);
        if (valid)
            QCOMPARE(m->fils(), fils);
    }

    void writes_data()
    {
        // Three formats of one amount: twoDecimals rounds to exactly two places, shortText drops
        // trailing zeros but keeps one decimal, and price keeps at least two decimals and shows
        // the third only when it is not zero.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("twoDecimals");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("price");
        QTest::newRow("1.005 rounds away") << "1.005"
                                           << "1.01"
                                           << "1.005"
                                           << "1.005";
        QTest::newRow("4.015 rounds away") << "4.015"
                                           << "4.02"
                                           << "4.015"
                                           << "4.015";
        QTest::newRow("whole") << "150"
                               << "150.00"
                               << "150.0"
                               << "150.00";
        QTest::newRow("one decimal") << "12.5"
                                     << "12.50"
                                     << "12.5"
                                     << "12.50";
        QTest::newRow("shown price") << "7.125"
                                     << "7.13"
                                     << "7.125"
                                     << "7.125";
        QTest::newRow("two decimals") << "14.12"
                                      << "14.12"
                                      << "14.12"
                                      << "14.12";
        QTest::newRow("rounds down") << "14.114"
                                     << "14.11"
                                     << "14.114"
                                     << "14.114";
        QTest::newRow("zero") << "0.000"
                              << "0.00"
                              << "0.0"
                              << "0.00";
        QTest::newRow("negative half away") << "-1.005"
                                            << "-1.01"
                                            << "-1.005"
                                            << "-1.005";
        // -0.004 rounds to zero at two places and must lose its minus sign: "0.00", not "-0.00".
        // The other two formats still show the fils and keep the sign.
        QTest::newRow("small negative") << "-0.004"
                                        << "0.00"
                                        << "-0.004"
                                        << "-0.004";
        // Rounding 9.995 carries through both decimals into the whole part and adds a digit,
        // giving 10.00.
        QTest::newRow("carry") << "9.995"
                               << "10.00"
                               << "9.995"
                               << "9.995";
    }
    void writes()
    {
        QFETCH(QString, text);
        QFETCH(QString, twoDecimals);
        QFETCH(QString, shortText);
        QFETCH(QString, price);
        const Money m = *Money::parse(text);
        QCOMPARE(m.toTwoDecimals(), twoDecimals);
        QCOMPARE(m.toShortText(), shortText);
        QCOMPARE(m.toPriceText(), price);
    }

    // What a request sends for a typed balance.
    void requestTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("leading zeros") << "005"
                                       << "5";
        QTest::newRow("slider back at 0") << "0.0"
                                          << "0";
        QTest::newRow("two zeros") << "0.00"
                                   << "0";
        // Text without a usable amount becomes "0", so the caller gets a number even for an empty
        // field, a lone point or a comma.
        QTest::newRow("nothing typed") << ""
                                       << "0";
        QTest::newRow("a point alone") << "."
                                       << "0";
        QTest::newRow("not a number") << "1,5"
                                      << "0";
        // A negative amount parses well as Money but is raised to 0 here.
        QTest::newRow("below 0") << "-2"
                                 << "0";
        QTest::newRow("trailing zeros") << "3.250"
                                        << "3.25";
        QTest::newRow("fils kept") << "1.005"
                                   << "1.005";
        // The amount is rounded to fils before it is written: 2.0005 is 2000.5 fils, so 2.001 is
        // sent.
        QTest::newRow("more than fils") << "2.0005"
                                        << "2.001";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        // Unlike toShortText, which would write "7.0", a whole amount is sent without a point.
        QTest::newRow("trailing point") << "7."
                                        << "7";
        QTest::newRow("zeros before a fraction") << "00.25"
                                                 << "0.25";
        // Blanks around the number are accepted here although Money::parse refuses " 5", so they
        // have to be stripped before parsing.
        QTest::newRow("blanks") << " 4.5 "
                                << "4.5";
    }
    void requestTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(cart::requestAmount(typed), sent);
    }

    void sums()
    {
        // 0.1 + 0.2 and friends stay exact.
        const Money a = money("0.100");
        const Money b = money("0.200");
        QCOMPARE((a + b).toShortText(), "0.3");
        QCOMPARE((a - b).toShortText(), "-0.1");
        // A default Money must start at zero, or the thousand additions of one fils would not end
        // at exactly 1.
        Money total;
        for (int i = 0; i < 1000; ++i)
            total += money("0.001");
        QCOMPARE(total, money("1"));
        // 50 + 14.115 + 0 would be 64.11 through a double.
        QCOMPARE((money("50") + money("14.115") + money("0")).toTwoDecimals(), "64.12");
        // Comparison goes by value, not by text: 100500 fils is more than 100000, and "50" and
        // "50.00" are the same amount.
        QVERIFY(money("100.5") > money("100.00"));
        QVERIFY(money("50") == money("50.00"));
    }

    void divides_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("cents");
        QTest::addColumn<QString>("share"); // short text, or "none"
        // 200 / 3 is 66.666..., so the step picks the result: 66.667 to fils, 66.67 to cents.
        // Three shares need not add up to the total: 3 * 66.667 is 200.001.
        QTest::newRow("thirds to fils") << "200" << 3 << false << "66.667";
        QTest::newRow("thirds to cents") << "200" << 3 << true << "66.67";
        QTest::newRow("half a fils away") << "0.001" << 2 << false << "0.001";
        QTest::newRow("negative half away") << "-0.001" << 2 << false << "-0.001";
        // One rounding: 1.0046 is 1.00 to cents, not 1.005 then 1.01.
        QTest::newRow("no double rounding") << "5.023" << 5 << true << "1.0";
        QTest::newRow("exact") << "300" << 4 << true << "75.0";
        // A count of zero or below gives no share at all, not zero and not a negative amount.
        QTest::newRow("by zero") << "300" << 0 << false << "none";
        QTest::newRow("by negative") << "300" << -2 << false << "none";
    }
    void divides()
    {
        QFETCH(QString, amount);
        QFETCH(int, count);
        QFETCH(bool, cents);
        QFETCH(QString, share);
        const auto r = Money::parse(amount)->dividedBy(count, cents ? Money::Step::Cents : Money::Step::Fils);
        QCOMPARE(r ? r->toShortText() : QStringLiteral("none"), share);
    }

    // Coins at their dinar rate: one rounding, where the caller asks for it.
    void rates_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("times"); // count x rate to cents, short text
        QTest::addColumn<QString>("back");  // count / rate to cents, short text, or "none"
        QTest::addColumn<qint64>("whole");  // whole units count / rate buys, or -1
        // A double gives 1.00 for 67 x 0.015 (1.00499...).
        QTest::newRow("half a cent up") << "67"
                                        << "0.015"
                                        << "1.01"
                                        << "4466.67" << qint64(4466);
        QTest::newRow("0.05") << "40"
                              << "0.05"
                              << "2.0"
                              << "800.0" << qint64(800);
        // 7.37 / 0.05 is 147.4: a double gives 147.39999...
        QTest::newRow("typed dinars") << "7.37"
                                      << "0.05"
                                      << "0.37"
                                      << "147.4" << qint64(147);
        // A rate may be finer than a fils, so it cannot be held as Money: 0.0125 would become
        // 0.013, and 3 / 0.013 is 230.77 instead of 240.
        QTest::newRow("finer than a fils") << "3"
                                           << "0.0125"
                                           << "0.04"
                                           << "240.0" << qint64(240);
        // Rate 0 is valid to parse and to multiply by, but both divisions must come back empty.
        QTest::newRow("rate 0") << "10"
                                << "0"
                                << "0.0"
                                << "none" << qint64(-1);
        QTest::newRow("rate 0.000") << "10"
                                    << "0.000"
                                    << "0.0"
                                    << "none" << qint64(-1);
        // Whole units are cut towards zero: -666.67 gives -666, where rounding down would give
        // -667.
        QTest::newRow("negative count") << "-10"
                                        << "0.015"
                                        << "-0.15"
                                        << "-666.67" << qint64(-666);
    }
    void rates()
    {
        QFETCH(QString, count);
        QFETCH(QString, rate);
        QFETCH(QString, times);
        QFETCH(QString, back);
        QFETCH(qint64, whole);
        const auto r = Money::Rate::parse(rate);
        // Stops the row here if the rate was refused, since the lines below dereference it.
        QVERIFY(r);
        const Money m = *Money::parse(count);
        QCOMPARE(m.timesRate(*r).toShortText(), times);
        const auto q = m.dividedByRate(*r);
        QCOMPARE(q ? q->toShortText() : QStringLiteral("none"), back);
        // -1 stands for an empty result, so a row whose true answer is -1 could not be told apart
        // from one without an answer.
        QCOMPARE(m.wholeUnitsAtRate(*r).value_or(-1), whole);
    }

    void rateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("plain") << "0.05" << true;
        QTest::newRow("whole") << "2" << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("empty") << "" << false;
        // Unlike an amount, a rate may not be negative.
        QTest::newRow("negative") << "-0.05" << false;
        QTest::newRow("two points") << "0.0.5" << false;
        QTest::newRow("letters") << "0.05KD" << false;
        // Thirteen decimals are more than a rate can hold; it is refused instead of being rounded
        // to 0, which would make every product zero.
        QTest::newRow("too fine") << "0.0000000000001" << false;
    }
    void rateTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QCOMPARE(Money::Rate::parse(text).has_value(), read);
    }
};

QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
