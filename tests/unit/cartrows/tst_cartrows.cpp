/*
 * Checks the rows `cartrows` builds for courses, sub-courses, lectures and notes: price pill,
 * discount flag, options, add-ons, the ids sent and the explanatory texts. Each case is JSON read
 * through the real model reader into a typed record, handed to a row function, and compared by key
 * in the resulting map. `read()` stops the program on a refused record, so the slots work on valid
 * models. The language comes from `PageHarness`, so expected texts that depend on it are built
 * with `translate()` or chosen by language.
 */
#include "PageHarness.h"
#include "TestEnvironment.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "models/CartModels.h"
#include "student/cart/CartRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// The keys a record requires, where a case does not give them.
QByteArray withRequired(const QByteArray &json, const QJsonObject &required)
{
    // A key the case gives is kept even when its value is null, because `contains()` looks at the
    // key alone. Malformed JSON becomes an empty object and ends up holding just the defaults.
    QJsonObject o = QJsonDocument::fromJson(json).object();
    for (auto it = required.begin(); it != required.end(); ++it)
        if (!o.contains(it.key()))
            o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A refused record ends the whole test program through `qFatal` instead of failing one case, since
// a row built from it would mean nothing. The value is dereferenced after that check and moved out
// of the local result.
template <class T>
T read(const QByteArray &json, const QJsonObject &required = {})
{
    auto r = models::readBytes<T>(withRequired(json, required));
    if (!r.ok())
        qFatal("record refused: %s", qPrintable(r.error));
    return std::move(*r.value);
}
// Supplies an empty `media` list when a case has none, so cases can name just the keys they are
// about.
models::cart::Course course(const QByteArray &json)
{
    return read<models::cart::Course>(json, {{"media", QJsonArray()}});
}
} // namespace

// What each cart row shows and sends, from the server's records.
class TestCartRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase()
    {
        // The environment comes first because the language store is opened on its data directory.
        // Both must be ready before any `_data` slot runs, as some of those call `translate()`
        // while building their rows.
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        LanguageStore::instance().open(m_env->dataDir());
        LanguageStore::instance().setLang(PageHarness::lang());
    }
    void cleanupTestCase() { LanguageStore::instance().clear(); }

    void coursePill_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<QString>("pill");
        // For a course the percentage decides. At 0 the pill stays at the full 40.000 even though
        // an after-discount price of 30.000 was sent.
        QTest::newRow("percentage 0") << QByteArray(
            R"({"price":"40.000","price_after_discount":"30.000","discount_percentage":"0"})")
                                      << false << "40.000 KD";
        QTest::newRow("percentage 0.00") << QByteArray(
            R"({"price":"40.000","price_after_discount":"30.000","discount_percentage":"0.00"})")
                                         << false << "40.000 KD";
        QTest::newRow("discounted") << QByteArray(
            R"({"price":"40.000","price_after_discount":"30.000","discount_percentage":"25"})")
                                    << true << "30.000 KD";
        // A percentage is not enough by itself: without an after-discount price there is nothing
        // to show instead, so the course counts as not discounted.
        QTest::newRow("no after-discount price")
            << QByteArray(R"({"price":"40.000","discount_percentage":"25"})") << false << "40.000 KD";
        // A percentage that cannot be read as a number is treated like 0.
        QTest::newRow("percentage not a number")
            << QByteArray(R"({"price":"40.000","price_after_discount":"30.000","discount_percentage":"x"})") << false
            << "40.000 KD";
    }
    void coursePill()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, discounted);
        QFETCH(QString, pill);
        const QVariantMap row = cartrows::courseRow(course(json), 0, {});
        QCOMPARE(row.value("discounted").toBool(), discounted);
        QCOMPARE(row.value("pill").toString(), pill);
        // The struck price must be there exactly when the row is discounted, so a view can test
        // either.
        QCOMPARE(row.value("oldPrice").toString().isEmpty(), !discounted);
    }

    void otherPills_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("pill");
        // Unlike a course, a sub-course takes the after-discount price whenever there is one, even
        // at percentage 0.
        QTest::newRow("sub-course, percentage 0")
            << "sub" << QByteArray(R"({"price":"20.000","price_after_discount":"15.000","discount_percentage":"0"})")
            << "15.000 KD";
        QTest::newRow("sub-course without after-discount")
            << "sub" << QByteArray(R"({"price":"20.000"})") << "20.000 KD";
        // For a lecture an after-discount price of 0.00 means no discount, not a free lecture, so
        // the pill falls back to `price`.
        QTest::newRow("lecture 0.00") << "lecture" << QByteArray(R"({"price":"3.000","price_after_discount":"0.00"})")
                                      << "3.000 KD";
        QTest::newRow("lecture discounted")
            << "lecture" << QByteArray(R"({"price":"3.000","price_after_discount":"2.500"})") << "2.500 KD";
        QTest::newRow("lecture without after-discount")
            << "lecture" << QByteArray(R"({"price":"3.000"})") << "3.000 KD";
        // The currency word of a notes pill follows the language, so it is looked up here; the
        // other kinds are compared with a literal "KD".
        const QString kd = QLatin1Char(' ') + translate(QStringLiteral("KD"));
        // A notes price of zero falls back to `total_note_price`. Two decimals are shown and a
        // third just when it is not zero: 9.250 gives "9.25", while 7.125 below keeps all its
        // digits.
        QTest::newRow("notes 0.00") << "note"
                                    << QByteArray(R"({"price":"0.00","total_note_price":"9.250","is_purchased":0})")
                                    << "9.25" + kd;
        QTest::newRow("notes 7.5") << "note"
                                   << QByteArray(R"({"price":"7.5","total_note_price":"9.000","is_purchased":0})")
                                   << "7.50" + kd;
        QTest::newRow("notes third decimal kept")
            << "note" << QByteArray(R"({"price":"7.125","total_note_price":"9.000","is_purchased":0})") << "7.125" + kd;
        // Once purchased, the total is shown even though `price` is a usable 7.5.
        QTest::newRow("notes purchased") << "note"
                                         << QByteArray(R"({"price":"7.5","total_note_price":"2.000","is_purchased":1})")
                                         << "2.00" + kd;
        // A missing `is_purchased` counts as purchased here: the total wins again, whereas an
        // explicit 0 in the cases above shows the notes' own price.
        QTest::newRow("notes without is_purchased")
            << "note" << QByteArray(R"({"price":"7.5","total_note_price":"2.000"})") << "2.00" + kd;
    }
    void otherPills()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        QFETCH(QString, pill);
        QVariantMap row;
        // Any kind other than "sub" and "lecture" is read as notes, so a new kind needs its own
        // branch before it gets cases.
        if (kind == "sub")
            row = cartrows::subCourseRow(read<models::course_details::SubCourse>(json));
        else if (kind == "lecture")
            row = cartrows::lectureRow(read<models::cart::Lecture>(json));
        else
            row = cartrows::noteRow(read<models::home::Notes>(json));
        QCOMPARE(row.value("pill").toString(), pill);
    }

    void subCourseStrikesOnlyARealDiscount()
    {
        // The price shown and the strike-through are decided apart: this record shows 15.000 on
        // its pill, yet at percentage 0 nothing may be struck out.
        const auto s = read<models::course_details::SubCourse>(
            R"({"price":"20.000","price_after_discount":"15.000","discount_percentage":"0","has_attendance":1,
                "attendance_price":5,"in_cart_attendance":1})");
        const QVariantMap row = cartrows::subCourseRow(s);
        QVERIFY(!row.value("discounted").toBool());
        QVERIFY(row.value("hasAttendance").toBool());
        QVERIFY(row.value("attendanceChosen").toBool());
        // The attendance price arrives as the JSON number 5 and is written with one decimal. The
        // amount and currency together form the text that is translated.
        QCOMPARE(row.value("attendancePill").toString(), translate(QStringLiteral("5.0 KD")));
    }

    // Which option and add-on rows a course shows, and what each sends.
    void optionsAndAddOns_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<int>>("optionCodes");
        QTest::addColumn<QList<int>>("addOnCodes");
        QTest::addColumn<QList<qint64>>("addOnIds");
        // A fragment without outer braces, pasted into each record below. Ids 0 and -1 are the
        // attendance add-ons and 44 is an ordinary one; whether the first two appear depends on
        // how many options the course has.
        const QByteArray addOns =
            R"("add_ons":[{"id":0,"price":"5.000"},{"id":-1,"price":"9.000"},{"id":44,"price":"2.000"}])";
        // A single option gives no option block, so the attendance add-ons stand in for it. Id 0
        // gets code 5 and id -1 code 9, and both send the course's id 7; add-on 44 gets code 2 and
        // sends its own id.
        QTest::newRow("one option: attendance add-ons shown")
            << QByteArray(R"({"id":7,"attendances":[{"id":0,"price":"5.000"}],)" + addOns + "}") << QList<int>{}
            << QList<int>{5, 9, 2} << QList<qint64>{7, 7, 44};
        // With two options the block itself offers attendance, so add-ons 0 and -1 would repeat it
        // and are left out.
        QTest::newRow("two options: the block, attendance add-ons hidden")
            << QByteArray(R"({"id":7,"attendances":[{"id":0,"price":"5.000"},{"id":-1,"price":"9.000"}],)" + addOns
                          + "}")
            << QList<int>{5, 9} << QList<int>{2} << QList<qint64>{44};
        // Codes follow the id and not the position when the id is 0 or -1: with -1 first the list
        // reads 9, 5.
        QTest::newRow("golden first keeps its code") << QByteArray(
            R"({"id":7,"attendances":[{"id":-1,"price":"9.000"},{"id":0,"price":"5.000"}],)" + addOns + "}")
                                                     << QList<int>{9, 5} << QList<int>{2} << QList<qint64>{44};
        // Ids other than 0 and -1 are coded by place: the first becomes 5 and each later one 9.
        QTest::newRow("other ids by place") << QByteArray(
            R"({"id":7,"attendances":[{"id":11,"price":"1.000"},{"id":12,"price":"2.000"},{"id":13,"price":"3.000"}]})")
                                            << QList<int>{5, 9, 9} << QList<int>{} << QList<qint64>{};
        QTest::newRow("no option: attendance add-ons hidden")
            << QByteArray(R"({"id":7,)" + addOns + "}") << QList<int>{} << QList<int>{2} << QList<qint64>{44};
    }
    void optionsAndAddOns()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<int>, optionCodes);
        QFETCH(QList<int>, addOnCodes);
        QFETCH(QList<qint64>, addOnIds);
        const QVariantMap row = cartrows::courseRow(course(json), 0, {});
        QList<int> codes;
        // An option sends the id of its course, never its own, which is why 7 is expected whatever
        // the option ids are. With no option rows the loop body does not run and the code list
        // stays empty.
        for (const QVariant &o : row.value("options").toList()) {
            codes << o.toMap().value("code").toInt();
            QCOMPARE(o.toMap().value("sentId").toLongLong(), 7);
        }
        QCOMPARE(codes, optionCodes);
        codes.clear();
        QList<qint64> ids;
        for (const QVariant &a : row.value("addOns").toList()) {
            codes << a.toMap().value("code").toInt();
            ids << a.toMap().value("sentId").toLongLong();
        }
        QCOMPARE(codes, addOnCodes);
        QCOMPARE(ids, addOnIds);
    }

    void optionStateAndHelp()
    {
        const auto c = course(R"({"id":7,"attendances":[{"id":0,"price":"5.000","in_cart":1},{"id":-1,"price":"9.000"},
                                  {"id":3,"price":"1.000"}]})");
        // The second argument is the course's position in the cart, and the map goes from position
        // to chosen option index. {2, 1} therefore selects option 1 of the course at position 2.
        const QVariantList options = cartrows::courseRow(c, 2, {{2, 1}}).value("options").toList();
        // `QCOMPARE` leaves the test on a mismatch, so the indexing below cannot run past the end
        // of a shorter list.
        QCOMPARE(options.size(), 3);
        // `chosen` comes from the record's `in_cart` and `selected` from the user's choice in the
        // map. The two are independent: option 0 is in the cart while option 1 is selected.
        QVERIFY(options[0].toMap().value("chosen").toBool());
        QVERIFY(!options[0].toMap().value("selected").toBool());
        QVERIFY(options[1].toMap().value("selected").toBool());
        QCOMPARE(options[0].toMap().value("pill").toString(), "+5.000 KD");
        QCOMPARE(options[0].toMap().value("help").toString(), translate(QStringLiteral("helpInfoAttend")));
        QCOMPARE(options[1].toMap().value("help").toString(), translate(QStringLiteral("goldenHelpInfoAttend")));
        QCOMPARE(options[2].toMap().value("help").toString(), QString()); // no help icon
        // Another position's choice says nothing about this course.
        QVERIFY(!cartrows::courseRow(c, 0, {{2, 1}}).value("options").toList()[1].toMap().value("selected").toBool());
    }

    void addOnChangeable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<bool>("orange");
        // Just an explicit `can_change` of 0 locks an add-on; a missing key leaves it changeable.
        // Orange needs both, being in the cart and being changeable, so this locked one is not
        // orange.
        QTest::newRow("can_change 0") << QByteArray(R"({"id":44,"price":"2.000","in_cart":1,"can_change":0})") << false
                                      << false;
        QTest::newRow("can_change 1") << QByteArray(R"({"id":44,"price":"2.000","in_cart":1,"can_change":1})") << true
                                      << true;
        QTest::newRow("without can_change") << QByteArray(R"({"id":44,"price":"2.000","in_cart":1})") << true << true;
        QTest::newRow("not in the cart") << QByteArray(R"({"id":44,"price":"2.000","in_cart":0})") << true << false;
    }
    void addOnChangeable()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, changeable);
        QFETCH(bool, orange);
        // The course has no attendance options, which would hide an add-on with id 0 or -1. The
        // cases use id 44 so that the row is there to look at.
        const auto c = course(R"({"id":7,"add_ons":[)" + json + "]}");
        const QVariantMap a = cartrows::courseRow(c, 0, {}).value("addOns").toList().value(0).toMap();
        QCOMPARE(a.value("changeable").toBool(), changeable);
        QCOMPARE(a.value("orange").toBool(), orange);
    }

    void removeOnlyWhenNotPurchased_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("removable");
        QTest::newRow("0") << QByteArray(R"({"id":1,"is_purchased":0})") << true;
        QTest::newRow("1") << QByteArray(R"({"id":1,"is_purchased":1})") << false;
        // Removal needs an explicit 0. A missing `is_purchased` is treated as purchased and the
        // row cannot be removed.
        QTest::newRow("absent") << QByteArray(R"({"id":1})") << false;
    }
    void removeOnlyWhenNotPurchased()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, removable);
        QCOMPARE(cartrows::courseRow(course(json), 0, {}).value("removable").toBool(), removable);
    }

    void discountTexts()
    {
        const QVariantMap row = cartrows::courseRow(
            course(
                R"({"id":1,"pre_classes_order_ids":[31,32],"pre_classes_discount":"4.000","paid":"6.500","order_id":90})"),
            0, {});
        const QString sub = translate(QStringLiteral("Subscription"));
        const QString subscriptions = row.value("subscriptions").toString();
        // There is no space between amount and currency in this sentence. Start and end are
        // checked separately, which leaves the wording in between free; the actual text is printed
        // on failure.
        QVERIFY2(subscriptions.startsWith("4.000KD " + translate(QStringLiteral("Discount, Because You Subscribed"))),
                 qPrintable(subscriptions));
        // The word is repeated for each order id, joined by commas: ids 31 and 32 give two
        // entries, not one word followed by two numbers.
        QVERIFY2(subscriptions.endsWith(sub + " #31, " + sub + " #32"), qPrintable(subscriptions));
        QCOMPARE(row.value("installment").toString(),
                 "6.500" + translate(QStringLiteral("KD")) + " "
                     + translate(QStringLiteral("Discount, Because You Paid Installments In")) + " " + sub + " #90");
        // Without both paid and order_id: nothing.
        QCOMPARE(cartrows::courseRow(course(R"({"id":1,"paid":"6.500"})"), 0, {}).value("installment").toString(),
                 QString());
        QCOMPARE(cartrows::courseRow(course(R"({"id":1})"), 0, {}).value("subscriptions").toString(), QString());
    }

    void lectureSecondLine()
    {
        const QString en = PageHarness::lang() == "en" ? "Physics" : "فيزياء";
        // With a sub-course the line reads course, " - ", part, both names in the current
        // language. Without one, as in the second record, neither separator nor trailing space may
        // remain.
        const auto withSub = read<models::cart::Lecture>(
            R"({"course_name":{"en":"Physics","ar":"فيزياء"},"sub_course_id":4,"sub_course_name":{"en":"Part","ar":"جزء"}})");
        QCOMPARE(cartrows::lectureRow(withSub).value("secondLine").toString(),
                 en + " - " + (PageHarness::lang() == "en" ? "Part" : "جزء"));
        const auto without = read<models::cart::Lecture>(R"({"course_name":{"en":"Physics","ar":"فيزياء"}})");
        QCOMPARE(cartrows::lectureRow(without).value("secondLine").toString(), en);
    }
};

// Runs on a plain core application, so the row functions under test have to work without any GUI
// object such as a font or pixmap.
QTEST_GUILESS_MAIN(TestCartRows)
#include "tst_cartrows.moc"
