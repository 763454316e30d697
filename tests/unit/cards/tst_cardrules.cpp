/*
 * Table-driven checks of what course and package cards show and which cart action they offer. Each
 * case is a JSON patch laid over a baseline record; the `cardroles` fill functions then write
 * derived keys into a copy of that map, and the test slots compare those keys with the expected
 * columns. Qt Test calls each `_data` slot before the slot of the same name, and `initTestCase`
 * sets up the store and English before either runs. The remaining tests call static rules directly
 * with plain strings or numbers: teacher chip, badge parts, short course name and HTML filtering.
 */
#include "TestEnvironment.h"
#include "core/utils/Language.h"
#include "core/utils/RichText.h"
#include "student/catalogue/CardRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// Text that does not parse to a JSON object gives an empty map and no error, so a typo in a case's
// patch would silently test the unchanged baseline.
QVariantMap map(const QByteArray &json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// A course on sale, not bought, not in the cart, 12.5 KD, no discount.
QVariantMap course(const QByteArray &changes)
{
    QVariantMap c = map(R"({"id":31,"for_sale":1,"is_purchased":0,"in_cart":0,"price":"12.5",
                           "discount_percentage":"0","is_locked":0,"is_blocked":0,"add_ons":[]})");
    const QVariantMap more = map(changes);
    // A null value under a key with a leading '-' removes the key named after the dash; anything
    // else overwrites or adds. So {"-expired_at":null} leaves a record without the key, while
    // {"expired_at":null} keeps the key with a null value.
    for (auto it = more.begin(); it != more.end(); ++it)
        if (it.value().isNull() && it.key().startsWith('-'))
            c.remove(it.key().mid(1));
        else
            c.insert(it.key(), it.value());
    return c;
}

QVariantMap package(const QByteArray &changes)
{
    // With no changes this record gives a price chip, a cart button, a discount line and a badge,
    // so a case needs to name just the one key that takes something away. Changing a value here
    // shifts the expected texts of the package tables.
    QVariantMap p = map(R"({"id":12,"price":"20.000","old_price":"30.000","discount_percentage":"33",
                           "is_purchased":0,"in_cart":0,"expired_at":"2026-12-20 10:00:00"})");
    const QVariantMap more = map(changes);
    // Same patch rule as in `course()`, including the '-' prefix, which the end-date cases use to
    // tell a missing key from a null one.
    for (auto it = more.begin(); it != more.end(); ++it)
        if (it.value().isNull() && it.key().startsWith('-'))
            p.remove(it.key().mid(1));
        else
            p.insert(it.key(), it.value());
    return p;
}

QVariantMap courseRow(const QVariantMap &c)
{
    // The fill function writes into the map it is given, so it gets a copy. The server's own keys
    // stay beside the derived ones, and `courseCard` reads both from the same row.
    QVariantMap row = c;
    cardroles::fillCourse(row);
    return row;
}

QVariantMap packageRow(const QVariantMap &p)
{
    QVariantMap row = p;
    cardroles::fillPackage(row);
    return row;
}

// The chip's text as PriceChip puts it together from the row's `chip` and `shownPrice`.
QString chipText(const QVariantMap &row)
{
    // Both card kinds use the same chip codes, so one switch serves them. `Hidden` has no case of
    // its own and ends in the default, which returns an empty text.
    switch (row.value("chip").toInt()) {
    case cardroles::Subscribed: return QStringLiteral("Subscribed");
    case cardroles::Price: return row.value("shownPrice").toString() + QStringLiteral(" KD");
    case cardroles::Free: return QStringLiteral("Free");
    default: return {};
    }
}
} // namespace

// What the course and package cards show and do, from the server's records.
class TestCardRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        LanguageStore::instance().setLang(QStringLiteral("en"));
    }
    // Runs after the last test but while `m_env` still exists, because the environment is released
    // with the test object itself.
    void cleanupTestCase() { LanguageStore::instance().clear(); }

    void courseCard_data()
    {
        // Values in each row below must follow the order of these columns. Qt checks their types
        // but not their meaning, so swapping the neighbouring `discountHome` and `discountList`
        // values would go unnoticed until a comparison fails.
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("chipText");
        QTest::addColumn<bool>("discountHome");
        QTest::addColumn<bool>("discountList");
        QTest::addColumn<int>("action");
        using R = CourseCardRules;
        QTest::newRow("on sale") << QByteArray("{}") << true << int(R::Price) << "12.50 KD" << false << false
                                 << int(R::Add);
        // The action stays `Add` although no button is shown: visibility and action are worked out
        // separately, and `showsCart` alone takes the button away.
        QTest::newRow("not for sale: only the invisible chip")
            << QByteArray(R"({"for_sale":0})") << false << int(R::Hidden) << "" << false << false << int(R::Add);
        QTest::newRow("not for sale keeps a discount off the home line")
            << QByteArray(R"({"for_sale":0,"discount_percentage":"20"})") << false << int(R::Hidden) << "" << false
            << false << int(R::Add);
        QTest::newRow("bought") << QByteArray(R"({"is_purchased":1,"discount_percentage":"20"})") << false
                                << int(R::Subscribed) << "Subscribed" << false << false << int(R::Add);
        // Zero is judged by number, not by text, so "0.000" counts as free just as "0" does
        // further down.
        QTest::newRow("price zero is free")
            << QByteArray(R"({"price":"0.000"})") << false << int(R::Free) << "Free" << false << false << int(R::Add);
        // Text that is not a number is passed through to the chip unformatted, and the course
        // remains purchasable instead of turning free.
        QTest::newRow("unreadable price counts as not zero")
            << QByteArray(R"({"price":"n/a"})") << true << int(R::Price) << "n/a KD" << false << false << int(R::Add);
        // The after-discount price replaces 12.5 on the chip and is padded to two decimals, 9.9 to
        // "9.90". The discount lines depend on the percentage, which is still 0 here, so both stay
        // off.
        QTest::newRow("price after discount shown") << QByteArray(R"({"price_after_discount":"9.9"})") << true
                                                    << int(R::Price) << "9.90 KD" << false << false << int(R::Add);
        // Being free is decided by `price`, still 12.5, so an after-discount price of 0 gives a
        // price chip reading "0.00 KD" and keeps the cart.
        QTest::newRow("price after discount zero is still shown")
            << QByteArray(R"({"price_after_discount":"0"})") << true << int(R::Price) << "0.00 KD" << false << false
            << int(R::Add);
        QTest::newRow("discounted") << QByteArray(R"({"discount_percentage":"20","price_after_discount":"10"})") << true
                                    << int(R::Price) << "10.00 KD" << true << true << int(R::Add);
        // The home line needs just a percentage on a course that is for sale and not bought; the
        // list line also needs a price chip, which a free course lacks.
        QTest::newRow("discounted free course: only the home line")
            << QByteArray(R"({"discount_percentage":"20","price":"0"})") << false << int(R::Free) << "Free" << true
            << false << int(R::Add);
        QTest::newRow("in the cart") << QByteArray(R"({"in_cart":1})") << true << int(R::Price) << "12.50 KD" << false
                                     << false << int(R::Remove);
        // `in_cart` alone would give `Remove`, as in the case above. The lock is weighed first and
        // wins, while the cart button remains visible.
        QTest::newRow("locked: buttons do nothing") << QByteArray(R"({"is_locked":1,"in_cart":1})") << true
                                                    << int(R::Price) << "12.50 KD" << false << false << int(R::Nothing);
        QTest::newRow("blocked") << QByteArray(R"({"is_blocked":1})") << true << int(R::Price) << "12.50 KD" << false
                                 << false << int(R::Nothing);
        // A non-empty `add_ons` list turns the plain `Add` into opening the picker; the baseline's
        // empty list does not.
        QTest::newRow("add-ons open the picker") << QByteArray(R"({"add_ons":[{"id":7},{"id":-1}]})") << true
                                                 << int(R::Price) << "12.50 KD" << false << false << int(R::OpenPicker);
    }
    void courseCard()
    {
        QFETCH(QByteArray, changes);
        const QVariantMap c = courseRow(course(changes));
        QTEST(c.value("showsCart").toBool(), "cart");
        QTEST(c.value("chip").toInt(), "chip");
        QTEST(chipText(c), "chipText");
        QTEST(c.value("homeDiscount").toBool(), "discountHome");
        QTEST(c.value("listDiscount").toBool(), "discountList");
        QTEST(c.value("cartAction").toInt(), "action");
        // Recomputed from the raw server keys, so `closed` must be true for either flag and for no
        // other reason.
        QCOMPARE(c.value("closed").toBool(), c.value("is_locked").toInt() == 1 || c.value("is_blocked").toInt() == 1);
        // The row already holds the derived keys at this point. Asking for the action again must
        // give the stored answer, so a filled row can be passed back to the rule.
        QCOMPARE(cardroles::courseCartAction(c), c.value("cartAction").toInt());
    }

    void discountLine()
    {
        // No after-discount price is sent, so the struck price has to come from `price`, shown
        // with two decimals. For a package it comes from `old_price` and keeps the three decimals
        // it arrived with.
        const QVariantMap c = courseRow(course(R"({"price":"15","discount_percentage":"20"})"));
        QCOMPARE(c.value("oldPrice").toString(), "15.00");
        QCOMPARE(c.value("discountText").toString(), "(-20%)");
        const QVariantMap p = packageRow(package("{}"));
        QCOMPARE(p.value("oldPrice").toString(), "30.000");
        QCOMPARE(p.value("discountText").toString(), "(-33%)");
    }

    void teacherChip_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("fixed");
        // The letters of both names are counted together and the edge lies between 17 and 18: 10 +
        // 7 is left to fit its text, 10 + 8 gets the fixed width. The two Arabic pairs differ by
        // one letter and fall on either side of the same edge.
        QTest::newRow("2 + 2 fits the text") << "Al"
                                             << "Ba" << false;
        QTest::newRow("10 + 8 is fixed") << "Abdulrahma"
                                         << "Alkandar" << true;
        QTest::newRow("10 + 7 fits") << "Abdulrahma"
                                     << "Alkanda" << false;
        QTest::newRow("Arabic 9 + 9") << "عبدالرحمن"
                                      << "الكندرية" << false;
        QTest::newRow("Arabic 9 + 9 + more") << "عبدالرحمن"
                                             << "الكندريةة" << true;
    }
    void teacherChip()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QTEST(CourseCardRules::teacherChipFixed(first, last), "fixed");
    }

    void packageCard_data()
    {
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<QString>("chipText");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("badge");
        QTest::newRow("on offer") << QByteArray("{}") << true << "20.000 KD" << true << true;
        // A package is free by its `old_price`, unlike a course: `price` is still 20.000 here. The
        // home discount line stays, since the percentage is still 33.
        QTest::newRow("old price 0 is free, no cart")
            << QByteArray(R"({"old_price":"0"})") << false << "Free" << true << true;
        QTest::newRow("bought: no cart, no discount")
            << QByteArray(R"({"is_purchased":1})") << false << "Subscribed" << false << true;
        QTest::newRow("discount 0 hides the line")
            << QByteArray(R"({"discount_percentage":"0"})") << true << "20.000 KD" << false << true;
        QTest::newRow("no end date, no badge")
            << QByteArray(R"({"-expired_at":null})") << true << "20.000 KD" << true << false;
        // The key is present but null, which must count the same as the missing key in the case
        // before.
        QTest::newRow("end date null, no badge")
            << QByteArray(R"({"expired_at":null})") << true << "20.000 KD" << true << false;
        QTest::newRow("unreadable old price")
            << QByteArray(R"({"old_price":""})") << true << "20.000 KD" << true << true;
    }
    void packageCard()
    {
        QFETCH(QByteArray, changes);
        const QVariantMap p = packageRow(package(changes));
        QTEST(p.value("showsCart").toBool(), "cart");
        QTEST(chipText(p), "chipText");
        QTEST(p.value("homeDiscount").toBool(), "discount");
        // Off the home feed the line stands beside a price chip only.
        QCOMPARE(p.value("listDiscount").toBool(),
                 p.value("homeDiscount").toBool() && p.value("chip").toInt() == cardroles::Price);
        QTEST(p.value("showsBadge").toBool(), "badge");
    }

    void badge_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("not started") << qint64(0) << QStringList{"00", "00", "00"};
        // The parts are days, hours and minutes, each padded to two digits; leftover seconds are
        // dropped, not rounded. Here 93839 s is 1 day, 2 hours, 3 minutes and 59 s, and the 59 s
        // vanish.
        QTest::newRow("1 d 2 h 3 min 59 s") << qint64(86400 + 2 * 3600 + 3 * 60 + 59) << QStringList{"01", "02", "03"};
        QTest::newRow("23:59:59") << qint64(86399) << QStringList{"00", "23", "59"};
        QTest::newRow("12 days") << qint64(12 * 86400) << QStringList{"12", "00", "00"};
        // A time already past is held at zero, so no part ever shows a minus sign.
        QTest::newRow("negative") << qint64(-5) << QStringList{"00", "00", "00"};
    }
    void badge()
    {
        QFETCH(qint64, seconds);
        QTEST(PackageCardRules::badgeParts(seconds), "parts");
    }

    void shortCourseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("in parentheses") << "Mathematics (Math 101) - term 1"
                                        << "Math 101";
        // The cases fit one rule: start after the last '(' and stop at the next ')'. Here that
        // leaves "C) D)", cut to "C". With no '(' the start is the beginning of the name, which is
        // why "Physics) x" gives "Physics".
        QTest::newRow("nested: after the last opening") << "A (B (C) D)"
                                                        << "C";
        QTest::newRow("no parentheses") << "Physics"
                                        << "Physics";
        QTest::newRow("closing only") << "Physics) x"
                                      << "Physics";
    }
    void shortCourseName()
    {
        QFETCH(QString, name);
        QTEST(CourseCardRules::shortCourseName(name), "shortName");
    }

    void serverHtml_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup stays") << "<p>Hi <b>there</b> <a href=\"https://x.test\">plan</a></p>"
                                      << "<p>Hi <b>there</b> <a href=\"https://x.test\">plan</a></p>";
        // The element goes together with its content; dropping just the tags would leave
        // "alert(1)" as visible text.
        QTest::newRow("script goes") << "a<script>alert(1)</script>b"
                                     << "ab";
        QTest::newRow("remote image goes") << "a<img src=\"http://x.test/t.png\">b"
                                           << "ab";
        QTest::newRow("style block goes") << "<style>body{background:url(http://x)}</style>t"
                                          << "t";
        // The whole `style` attribute is dropped while its paragraph stays, so an address hidden
        // in inline CSS is not loaded.
        QTest::newRow("inline address goes") << "<p style=\"background-image:url(http://x)\">t</p>"
                                             << "<p>t</p>";
        // Tag names must match in any case, and an unquoted attribute must not keep the image
        // alive.
        QTest::newRow("upper case") << "<SCRIPT>x</SCRIPT><IMG SRC=x>t"
                                    << "t";
    }
    void serverHtml()
    {
        QFETCH(QString, html);
        QTEST(RichText::fromServerHtml(html), "shown");
    }
};

// The class is declared in a .cpp, so its moc output has to be included after it; without that the
// meta-object that lists the test slots would be undefined at link time.
QTEST_MAIN(TestCardRules)
#include "tst_cardrules.moc"
