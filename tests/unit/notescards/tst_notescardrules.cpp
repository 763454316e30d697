/*
 * Checks the rules that decide what the cards for courses, notes and packages show: the price
 * pill, the struck old price, the tick or selector, and what a tap on a tick does. Each row starts
 * from a complete item on offer and changes only the keys it is about, so the row reads as the
 * difference that matters. The rules are called without an object and get all they need from the
 * map, plus a flag for notes whose whole course is selected. Expected texts go through translate()
 * as well, so they are not tied to one language.
 */
#include "core/utils/Translation.h"
#include "student/notesstore/NotesCardRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using R = NotesCardRules;

namespace {
// `base` with the keys of `changes`; a key "-x" set to null removes "x".
QVariantMap with(const QByteArray &base, const QByteArray &changes)
{
    // Text that is not valid JSON parses to an empty object, so a typo in `changes` leaves `base`
    // as it was, and the row then tests the plain item.
    QVariantMap m = QJsonDocument::fromJson(base).object().toVariantMap();
    const QVariantMap more = QJsonDocument::fromJson(changes).object().toVariantMap();
    // Only the leading '-' marks a removal; the value beside it is not looked at. Removing a key
    // differs from setting it to null, which would leave it in the map.
    for (auto it = more.begin(); it != more.end(); ++it)
        if (it.key().startsWith('-'))
            m.remove(it.key().mid(1));
        else
            m.insert(it.key(), it.value());
    return m;
}

// A course sold whole, not bought, not in the cart: 12 KD, 25 % off, 9 KD.
QVariantMap course(const QByteArray &changes)
{
    // Prices and the percentage are strings while ids and flags are numbers, so the rules must
    // read both kinds. Here `price` is the full price and `price_after_discount` the reduced one.
    return with(R"({"id":7001,"show_in_store":1,"is_purchased":0,"in_cart":0,"price":"12.000",
                   "price_after_discount":"9.000","discount_percentage":"25","notes":[]})",
                changes);
}
QVariantMap note(const QByteArray &changes)
{
    return with(R"({"id":70011,"price":"2.500","is_purchased":0,"in_cart":0})", changes);
}
QVariantMap package(const QByteArray &changes)
{
    // The keys are the other way round from a course: `price` is the reduced price and `old_price`
    // the full one, 15 being 20 less 25 %.
    return with(R"({"id":601,"price":"15.000","old_price":"20.000","discount_percentage":"25",
                   "is_purchased":0,"in_cart":0,"images":[]})",
                changes);
}
// Takes the amount as it should appear, decimals included: kd("9.00") is "9.00", a space and the
// translated unit. Nothing is rounded here, so a rounding mistake in the rules shows up.
QString kd(const char *amount) { return QString::fromLatin1(amount) + " " + translate("KD"); }
QString subscribed() { return translate("Subscribed"); }
QString freeText() { return translate("Free"); }
} // namespace

class TestNotesCardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moneyText_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one decimal") << QVariant("12.5") << kd("12.50");
        QTest::newRow("three decimals") << QVariant("20.000") << kd("20.00");
        QTest::newRow("a half fils up") << QVariant("7.125") << kd("7.13");
        QTest::newRow("zero") << QVariant("0") << kd("0.00");
        // A missing price reads as zero, so a card without one still shows an amount.
        QTest::newRow("missing") << QVariant() << kd("0.00");
        // Text that is no number is passed through unchanged and still gets the unit.
        QTest::newRow("no number: as sent") << QVariant("soon") << kd("soon");
    }
    void moneyText()
    {
        QFETCH(QVariant, price);
        QFETCH(QString, shown);
        QCOMPARE(R::moneyText(price), shown);
    }

    void courseCard_data()
    {
        QTest::addColumn<QVariantMap>("course");
        QTest::addColumn<bool>("wholeRow");
        QTest::addColumn<bool>("struck");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("ticked");
        // The discount percentage decides whether the old price is struck and which price the pill
        // shows: 9.00 with "25", 12.00 with "0".
        QTest::newRow("\"25\": struck price, the price after discount")
            << course("{}") << true << true << kd("9.00") << true << false;
        QTest::newRow("the number 25 reads as \"25\"")
            << course(R"({"discount_percentage":25})") << true << true << kd("9.00") << true << false;
        QTest::newRow("\"0\": nothing struck, the price")
            << course(R"({"discount_percentage":"0"})") << true << false << kd("12.00") << true << false;
        // The discount still counts when the reduced price is missing: the pill shows 0.00 and
        // does not fall back to the full 12.00.
        QTest::newRow("no price after discount counts as 0.00")
            << course(R"({"-price_after_discount":null})") << true << true << kd("0.00") << true << false;
        // Being bought outranks the discount: the percentage is still 25, yet no price is shown or
        // struck.
        QTest::newRow("bought: Subscribed, nothing struck, no tick")
            << course(R"({"is_purchased":1})") << true << false << subscribed() << false << false;
        QTest::newRow("in the cart: ticked") << course(R"({"in_cart":1})") << true << true << kd("9.00") << true << true;
        // Only the whole-course row depends on `show_in_store`; the other rules answer as before,
        // so the caller has to check showsWholeCourse first.
        QTest::newRow("not sold whole: no whole-course row")
            << course(R"({"show_in_store":0})") << false << true << kd("9.00") << true << false;
    }
    void courseCard()
    {
        QFETCH(QVariantMap, course);
        QFETCH(bool, wholeRow);
        QFETCH(bool, struck);
        QFETCH(QString, pill);
        QFETCH(bool, tick);
        QFETCH(bool, ticked);
        QCOMPARE(R::showsWholeCourse(course), wholeRow);
        QCOMPARE(R::courseShowsDiscount(course), struck);
        // Old price and percentage are compared only when struck. The texts are fixed, so a struck
        // row must keep the base price of 12.000 and the 25 %.
        if (struck) {
            QCOMPARE(R::courseOldPrice(course), kd("12.00"));
            QCOMPARE(R::discountText(course), "(-25%)");
        }
        QCOMPARE(R::coursePillText(course), pill);
        // The pill's kind and its text come from separate calls; this keeps them in step, so the
        // kind is Subscribed exactly when the text says so.
        QCOMPARE(R::coursePill(course) == R::Subscribed, pill == subscribed());
        QCOMPARE(R::showsCourseTick(course), tick);
        QCOMPARE(R::courseTicked(course), ticked);
    }

    void noteRow_data()
    {
        QTest::addColumn<QVariantMap>("note");
        QTest::addColumn<int>("withCourse");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("pale");
        QTest::addColumn<int>("action");
        // The action is stored as an int because the column is declared as int and a cell must
        // match its column's type.
        QTest::newRow("on offer: a change adds it") << note("{}") << 0 << kd("2.50") << true << false << false << int(R::Add);
        QTest::newRow("in the cart: a change removes it")
            << note(R"({"in_cart":1})") << 0 << kd("2.50") << true << true << false << int(R::Remove);
        // The note has no mark of its own; withCourse = 1 alone makes it ticked and pale. A tap
        // does nothing, since the note comes with the course and cannot be removed by itself.
        QTest::newRow("with its whole course: pale, ticked, inert")
            << note("{}") << 1 << kd("2.50") << true << true << true << int(R::Nothing);
        // The course also outranks the note's own mark: in_cart = 1 would otherwise make the
        // action Remove.
        QTest::newRow("with its course and its own mark: still inert")
            << note(R"({"in_cart":1})") << 1 << kd("2.50") << true << true << true << int(R::Nothing);
        QTest::newRow("bought: Subscribed, no tick")
            << note(R"({"is_purchased":1})") << 0 << subscribed() << false << false << false << int(R::Nothing);
        // Free is decided by value, not by spelling, so "0" and "0.00" both count. "soon" has no
        // value and must not be taken for zero.
        QTest::newRow("\"0\" is Free") << note(R"({"price":"0"})") << 0 << freeText() << true << false << false << int(R::Add);
        QTest::newRow("\"0.00\" is Free")
            << note(R"({"price":"0.00"})") << 0 << freeText() << true << false << false << int(R::Add);
        QTest::newRow("no number: shown as sent, not free")
            << note(R"({"price":"soon"})") << 0 << kd("soon") << true << false << false << int(R::Add);
    }
    void noteRow()
    {
        QFETCH(QVariantMap, note);
        QFETCH(int, withCourse);
        QFETCH(QString, pill);
        QFETCH(bool, tick);
        QFETCH(bool, ticked);
        QFETCH(bool, pale);
        QFETCH(int, action);
        QCOMPARE(R::notePillText(note), pill);
        QCOMPARE(R::showsNoteTick(note), tick);
        QCOMPARE(R::noteTicked(note, withCourse), ticked);
        // Paleness depends on the course alone, so the note is not passed.
        QCOMPARE(R::notePale(withCourse), pale);
        QCOMPARE(R::noteTickAction(note, withCourse), action);
    }

    void packageCard_data()
    {
        QTest::addColumn<QVariantMap>("package");
        QTest::addColumn<bool>("struck");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<bool>("selector");
        QTest::addColumn<bool>("selectorOn");
        QTest::addColumn<QString>("cartLabel");
        QTest::addColumn<bool>("cartActive");
        const QString add = translate("Add To Cart");
        const QString remove = translate("removeFromCart");
        QTest::newRow("with a price: struck old price, the price")
            << package("{}") << true << kd("15.00") << true << false << add << true;
        // For a package the presence of `price` decides the strike, not the percentage: without it
        // the old price moves into the pill and nothing is struck, although the discount is still
        // 25.
        QTest::newRow("without a price: the old price")
            << package(R"({"-price":null})") << false << kd("20.00") << true << false << add << true;
        // With `price` gone the pill falls back to the old price, and a zero there reads as Free,
        // not 0.00.
        QTest::newRow("old price 0: Free") << package(R"({"-price":null,"old_price":"0"})") << false << freeText() << true
                                           << false << add << true;
        QTest::newRow("in the cart: the thick ring, remove")
            << package(R"({"in_cart":1})") << true << kd("15.00") << true << true << remove << true;
        // The button of a bought package keeps the add label and is only inactive, so label and
        // active state must be read together.
        QTest::newRow("bought: Subscribed, no selector, a faded button")
            << package(R"({"is_purchased":1})") << false << subscribed() << false << false << add << false;
    }
    void packageCard()
    {
        QFETCH(QVariantMap, package);
        QFETCH(bool, struck);
        QFETCH(QString, pill);
        QFETCH(bool, selector);
        QFETCH(bool, selectorOn);
        QFETCH(QString, cartLabel);
        QFETCH(bool, cartActive);
        QCOMPARE(R::packageShowsDiscount(package), struck);
        // As with courses, a struck row must keep the base old price of 20.000 and the 25 % for
        // these fixed texts to hold.
        if (struck) {
            QCOMPARE(R::packageOldPrice(package), kd("20.00"));
            QCOMPARE(R::discountText(package), "(-25%)");
        }
        QCOMPARE(R::packagePillText(package), pill);
        QCOMPARE(R::showsSelector(package), selector);
        QCOMPARE(R::selectorOn(package), selectorOn);
        QCOMPARE(R::detailsCartLabel(package), cartLabel);
        QCOMPARE(R::detailsCartActive(package), cartActive);
    }
};

QTEST_GUILESS_MAIN(TestNotesCardRules)
#include "tst_notescardrules.moc"
