/*
 * Checks, table by table, the functions that turn parsed course records into display rows: price
 * lines, cart buttons, tap actions, notes, attendance options, descriptions and lectures, plus the
 * cleaning of server text and the opening of links. A slot whose name ends in _data fills a table,
 * and Qt Test runs the slot without that suffix once per row. Most record-based rows hold just the
 * keys that differ from a default JSON record, which is merged, serialised and parsed by the
 * models' reader before the function under test sees it. The language store and the link opener
 * are process-wide, so setup and cleanup set and reset them around all rows.
 */
#include "account/MyDrawerController.h"
#include "TestEnvironment.h"
#include "core/utils/Language.h"
#include "core/utils/RichText.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "student/course/blocks/CourseRows.h"
#include "student/course/blocks/LectureRow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using courserows::PriceLine;
using courserows::Tap;

namespace {
// `base` with `over` laid on it; "<none>" drops a key.
QJsonObject with(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        // toString() gives an empty string for numbers, arrays and objects, so those can't be
        // mistaken for the drop marker.
        if (it.value().toString() == QLatin1String("<none>"))
            base.remove(it.key());
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

// Sends the object through JSON bytes and the models' own reader, so the rows also depend on how
// that reader treats missing keys and on numbers sent as text. A refused record ends the whole run
// through qFatal, because QVERIFY and QCOMPARE return from a void function and can't be used in a
// helper that returns a value.
template <class T>
T read(const QJsonObject &o)
{
    // The template argument must be given at the call, since it can't be deduced from the JSON
    // object.
    auto r = models::readBytes<T>(QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!r.ok())
        qFatal("record refused: %s", qPrintable(r.error));
    // The result is a local about to go out of scope, so the record is moved out of it instead of
    // copied.
    return std::move(*r.value);
}

// Fills both language sides. Rows about a missing side build the object by hand instead.
QJsonObject named(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// A block priced 10, 8 after a 20 % discount, for sale, not bought, not in the cart.
QJsonObject block(const QJsonObject &over)
{
    // Prices and the percentage are text while flags and counts are numbers, and the overrides
    // keep to that. Changing a default here shifts the expected values of the sub-course, service
    // and attendance option tables together, as all three are built on this record.
    return with({{"id", 31},
                 {"name", named("Kinematics", "علم الحركة")},
                 {"description", named("About it", "عنه")},
                 {"price", "10"},
                 {"price_after_discount", "8"},
                 {"discount_percentage", "20"},
                 {"for_sale", 1},
                 {"is_purchased", 0},
                 {"is_locked", 0},
                 {"is_blocked", 0},
                 {"in_cart", 0},
                 {"has_attendance", 0},
                 {"lectures_count", 3},
                 {"classes", QJsonArray()}},
                over);
}
// Sub-courses, services and attendance options are all read as this one record type, so their
// tests share this helper.
models::course_details::SubCourse sub(const QJsonObject &over)
{
    return read<models::course_details::SubCourse>(block(over));
}

// Gives n classes with ids from 100 up, so 2 yields ids 100 and 101, and 0 yields an empty array.
// The service rows use the array's length as the expected count.
QJsonArray someClasses(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"id", 100 + i}, {"name", named("L", "م")}});
    return out;
}

// Starts from a course whose lists are all empty. An override such as "notes" replaces its whole
// list, so a row sees exactly the notes it passes.
models::course_details::CourseDetails courseWith(const QJsonObject &over)
{
    return read<models::course_details::CourseDetails>(with({{"id", 1},
                                                             {"show_copyright_js", ""},
                                                             {"add_ons", QJsonArray()},
                                                             {"media", QJsonArray()},
                                                             {"notes", QJsonArray()},
                                                             {"sub_courses", QJsonArray()},
                                                             {"services", QJsonArray()}},
                                                            over));
}

// Each note costs 1, while the expected header totals come from "notes_total_price". Two of these
// notes without that key must give 0.00 KD and not 2.00 KD, which shows that the header doesn't
// add up note prices.
QJsonArray notesOf(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(QJsonObject{{"id", i + 1}, {"name", named("N", "م")}, {"price", "1"}});
    return out;
}
} // namespace

// The rows of a course's contents: price lines, cart buttons and taps, as tables.
class TestCourseRows : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    // Qt Test calls this once, before the first row of any table.
    void initTestCase()
    {
        // Held in a member, not a local, so that the environment outlives this function and is
        // still there for every row and for the cleanup.
        m_env = std::make_unique<TestEnvironment>();
        m_env->openStore();
        // Expected texts with "KD" rely on the English table. Functions that take a language
        // argument still read this shared setting for words looked up through translate(), so a
        // row run in "ar" keeps the English word unless the shared language changes too.
        LanguageStore::instance().setLang(QStringLiteral("en"));
    }
    // links() resets the opener itself, but a failed QCOMPARE returns before it gets there. This
    // second reset then drops an opener that captured a list local to that function.
    void cleanupTestCase()
    {
        UrlLauncher::instance().setOpener({});
        LanguageStore::instance().clear();
    }

    // Together these rows fix the order of decisions. For the price line: bought, then not for
    // sale, then free, then priced. For the tap: locked or blocked, then in the cart, then
    // attendance, then add.
    void subCourseRow_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<bool>("courseInCart");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<QString>("tap");
        // Spares each row the explicit JSON type and the chain of streams. The values must be
        // streamed in the order and with the types of the addColumn calls above; Qt Test stores a
        // const char pointer as a QString, which fits the text columns.
        const auto row = [](const char *name, QJsonObject over, bool inCart, const char *kind, const char *amount,
                            const char *old, const char *discount, bool cart, const char *tap) {
            QTest::newRow(name) << over << inCart << kind << amount << old << discount << cart << tap;
        };
        // The default record: the reduced price 8 is the main amount, the full price 10 becomes
        // the old price, and 20 is shown as (-20.00%).
        row("discounted", {}, false, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", true, "add");
        // With the whole course in the cart the button goes away, yet the tap is still "add",
        // because subCourseTap() gets the sub-course alone and knows nothing of the course.
        row("course in the cart", {}, true, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", false, "add");
        row("bought, course in the cart", {{"is_purchased", 1}}, true, "subscribed", "", "", "", false, "add");
        // A percentage of zero switches the discount off even though the record still carries a
        // reduced price of 8: the amount is 10.00 KD with no old price.
        row("percentage 0", {{"discount_percentage", "0"}}, false, "amount", "10.00 KD", "", "", true, "add");
        // The same result for another spelling of zero, so a comparison with the text "0" would
        // not be enough.
        row("percentage 0.00", {{"discount_percentage", "0.00"}}, false, "amount", "10.00 KD", "", "", true, "add");
        // A missing percentage is not the same as zero. The reduced price still applies, 8.00 KD
        // with 10.00 KD as the old price, and just the percentage label stays empty.
        row("no percentage", {{"discount_percentage", "<none>"}}, false, "amount", "8.00 KD", "10.00 KD", "", true,
            "add");
        // Without a reduced price the percentage of 20 has no effect: the full price stands alone
        // and no label is shown.
        row("no reduced price", {{"price_after_discount", "<none>"}}, false, "amount", "10.00 KD", "", "", true, "add");
        // The full price decides whether something is free. The record still has a reduced price
        // of 8 and a percentage of 20, and both are ignored.
        row("free, for sale", {{"price", "0.00"}}, false, "free", "", "", "", false, "add");
        // A missing price counts as free, like a price of zero.
        row("no price", {{"price", "<none>"}}, false, "free", "", "", "", false, "add");
        row("not for sale", {{"for_sale", 0}}, false, "empty", "", "", "", false, "add");
        // Not being for sale wins over a zero price here. serviceRow() decides the same pair the
        // other way round.
        row("not for sale at 0", {{"for_sale", 0}, {"price", "0.00"}}, false, "empty", "", "", "", false, "add");
        // The price line and the button read the flag differently: with 2 the price is still
        // shown, but the button is not.
        row("for_sale 2", {{"for_sale", 2}}, false, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", false, "add");
        row("bought", {{"is_purchased", 1}}, false, "subscribed", "", "", "", false, "add");
        // The button stays when the sub-course itself is in the cart, since it now serves to take
        // it out again. Only the course being in the cart hides it.
        row("in the cart", {{"in_cart", 1}}, false, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", true, "remove");
        // A lock changes the tap and leaves price and button as they were.
        row("locked", {{"is_locked", 1}}, false, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", true, "refresh");
        // The lock is looked at before the cart, so the tap is "refresh" and not "remove".
        row("blocked, in the cart", {{"is_blocked", 1}, {"in_cart", 1}}, false, "amount", "8.00 KD", "10.00 KD",
            "(-20.00%)", true, "refresh");
        // A sub-course with attendance isn't added straight away: its tap is "sheet".
        row("with attendance", {{"has_attendance", 1}}, false, "amount", "8.00 KD", "10.00 KD", "(-20.00%)", true,
            "sheet");
        // Being in the cart is looked at before attendance, so this gives "remove" and no sheet.
        row("with attendance, in the cart", {{"has_attendance", 1}, {"in_cart", 1}}, false, "amount", "8.00 KD",
            "10.00 KD", "(-20.00%)", true, "remove");
    }
    // Checks one record through two separate functions: subCourseRow() for what is drawn and
    // subCourseTap() for what a tap does. The course's cart state goes to the first one alone.
    void subCourseRow()
    {
        QFETCH(QJsonObject, over);
        QFETCH(bool, courseInCart);
        const auto s = sub(over);
        const auto r = courserows::subCourseRow(s, courseInCart, QStringLiteral("en"));
        QFETCH(QString, kind);
        // Kinds are compared by name so that the table can hold plain text and a failure prints a
        // readable word.
        QCOMPARE(courserows::kindName(r.line.kind), kind);
        QFETCH(QString, amount);
        QFETCH(QString, old);
        QFETCH(QString, discount);
        QFETCH(bool, cart);
        QFETCH(QString, tap);
        QCOMPARE(r.line.amount, amount);
        QCOMPARE(r.line.oldPrice, old);
        QCOMPARE(r.line.discount, discount);
        QCOMPARE(r.cartShown, cart);
        QCOMPARE(courserows::tapName(courserows::subCourseTap(s)), tap);
        // Worked out from the parsed record, not from a column, so every row checks it. Either
        // flag alone is enough to lock.
        QCOMPARE(r.locked, s.isLocked == 1 || s.isBlocked == 1);
        // The icon follows the sub-course's own cart flag, and it is checked even in rows where
        // the button is hidden.
        QCOMPARE(r.cartIcon, s.inCart == 1 ? QString("assets/images/subcourse_cart_fill.svg")
                                           : QString("assets/images/add_to_cart.svg"));
    }

    // Covers the title's language side and the lecture count, which the price table leaves out.
    void subCourseTitleAndCount_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("countShown");
        QTest::newRow("en") << QJsonObject() << "en"
                            << "Kinematics" << false << true;
        QTest::newRow("ar") << QJsonObject() << "ar"
                            << "علم الحركة" << true << true;
        // A missing English side gives an empty title. The Arabic text is not used in its place,
        // and the empty title isn't marked as Arabic.
        QTest::newRow("no english side") << QJsonObject{{"name", QJsonObject{{"ar", "علم"}}}} << "en"
                                         << "" << false << true;
        // An absent count and a count of 0 both hide the label, so no row reads "0".
        QTest::newRow("no count") << QJsonObject{{"lectures_count", "<none>"}} << "en"
                                  << "Kinematics" << false << false;
        QTest::newRow("count 0") << QJsonObject{{"lectures_count", 0}} << "en"
                                 << "Kinematics" << false << false;
    }
    void subCourseTitleAndCount()
    {
        QFETCH(QJsonObject, over);
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(bool, arabic);
        QFETCH(bool, countShown);
        // The language goes in as an argument, so the "ar" row needs no change to the shared
        // language store.
        const auto r = courserows::subCourseRow(sub(over), false, lang);
        QCOMPARE(r.title, title);
        QCOMPARE(r.titleArabic, arabic);
        QCOMPARE(r.countShown, countShown);
    }

    // A service lays out the same record differently from a sub-course. The main amount stays the
    // full price, and the reduced one appears in brackets as the price that goes with the course.
    void serviceRow_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<bool>("coursePurchased");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("old");
        QTest::addColumn<bool>("withCourse");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<QString>("tap");
        const QJsonArray two = someClasses(2);
        // The amount is 10.00 KD and the bracketed text (8.00 KD), the reverse of a sub-course,
        // where 8.00 KD is the main amount. The count of 2 comes from the classes array, not from
        // the record's "lectures_count" of 3.
        QTest::newRow("discount before buying the course") << QJsonObject{{"classes", two}} << false << "amount"
                                                           << "10.00 KD"
                                                           << "(8.00 KD)" << true << true << 2 << true << "add";
        // Once the course is bought, the bracketed price and its mark go away and the amount stays
        // at 10.00 KD.
        QTest::newRow("discount after buying the course") << QJsonObject{{"classes", two}} << true << "amount"
                                                          << "10.00 KD"
                                                          << "" << false << true << 2 << true << "add";
        // A zero percentage drops the bracketed price although the record still has 8. The default
        // classes array is empty, hence a count of 0 and no arrow.
        QTest::newRow("percentage 0") << QJsonObject{{"discount_percentage", "0"}} << false << "amount"
                                      << "10.00 KD"
                                      << "" << false << true << 0 << false << "add";
        QTest::newRow("bought") << QJsonObject{{"is_purchased", 1}} << true << "subscribed"
                                << ""
                                << "" << false << false << 0 << false << "add";
        // For a service a zero price is looked at before the sale flag, so this is "free" where a
        // sub-course gives "empty".
        QTest::newRow("free, not for sale") << QJsonObject{{"price", "0.00"}, {"for_sale", 0}} << false << "free"
                                            << ""
                                            << "" << false << false << 0 << false << "add";
        QTest::newRow("free, for sale") << QJsonObject{{"price", "0"}} << false << "free"
                                        << ""
                                        << "" << false << false << 0 << false << "add";
        // A priced service that isn't for sale has the kind "hidden", where a sub-course has
        // "empty".
        QTest::newRow("priced, not for sale") << QJsonObject{{"for_sale", 0}} << false << "hidden"
                                              << ""
                                              << "" << false << false << 0 << false << "add";
        // With the value 2 the service is not shown as subscribed, so the price stays, but the
        // cart button is gone as well. The favourites layout below treats the same value as
        // bought.
        QTest::newRow("is_purchased 2") << QJsonObject{{"is_purchased", 2}} << false << "amount"
                                        << "10.00 KD"
                                        << "(8.00 KD)" << true << false << 0 << false << "add";
        // A locked service ignores the tap, while a locked sub-course asks for a refresh.
        QTest::newRow("locked") << QJsonObject{{"is_locked", 1}} << false << "amount"
                                << "10.00 KD"
                                << "(8.00 KD)" << true << true << 0 << false << "nothing";
        // The lock again comes before the cart flag, so the tap can't remove the service.
        QTest::newRow("blocked") << QJsonObject{{"is_blocked", 1}, {"in_cart", 1}} << false << "amount"
                                 << "10.00 KD"
                                 << "(8.00 KD)" << true << true << 0 << false << "nothing";
        QTest::newRow("in the cart") << QJsonObject{{"in_cart", 1}} << false << "amount"
                                     << "10.00 KD"
                                     << "(8.00 KD)" << true << true << 0 << false << "remove";
        // serviceTap() doesn't look at attendance: the tap is a plain "add" where a sub-course
        // gives "sheet".
        QTest::newRow("with attendance") << QJsonObject{{"has_attendance", 1}} << false << "amount"
                                         << "10.00 KD"
                                         << "(8.00 KD)" << true << true << 0 << false << "add";
    }
    // Checks serviceRow() and serviceTap() on one record. The course's purchase state reaches the
    // first alone, which is why the tap column doesn't depend on it.
    void serviceRow()
    {
        QFETCH(QJsonObject, over);
        QFETCH(bool, coursePurchased);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(QString, old);
        QFETCH(bool, withCourse);
        QFETCH(bool, cart);
        QFETCH(int, count);
        QFETCH(bool, arrow);
        QFETCH(QString, tap);
        const auto s = sub(over);
        const auto r = courserows::serviceRow(s, coursePurchased, QStringLiteral("en"));
        QCOMPARE(courserows::kindName(r.line.kind), kind);
        QCOMPARE(r.line.amount, amount);
        QCOMPARE(r.line.oldPrice, old);
        QCOMPARE(r.line.withCourse, withCourse);
        // A service shows its reduction as a second price, so the percentage label has to stay
        // empty in each row, the discounted ones included.
        QVERIFY(r.line.discount.isEmpty());
        QCOMPARE(r.cartShown, cart);
        QCOMPARE(r.countShown, count > 0);
        // QCOMPARE needs the same type on both sides and the row's count is a qint64, so the
        // table's int is cast.
        QCOMPARE(r.count, qint64(count));
        QCOMPARE(r.arrowVisible, arrow);
        QCOMPARE(r.help, QString("About it"));
        QCOMPARE(courserows::tapName(courserows::serviceTap(s)), tap);
    }

    // These prices arrive as real numbers, and their text differs from the fixed two decimals used
    // elsewhere: at least one decimal, more when the value has them. So 5 gives 5.0, 12.5 stays
    // 12.5 and 7.125 keeps all three.
    void realPrices_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << "5.0 KD";
        QTest::newRow("half") << 12.5 << "12.5 KD";
        QTest::newRow("zero") << 0.0 << "0.0 KD";
        QTest::newRow("fils") << 7.125 << "7.125 KD";
        // In binary the sum is slightly above 0.3, about 0.30000000000000004. The text must not
        // show that tail.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.3 KD";
    }
    void realPrices()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        QCOMPARE(courserows::realPriceText(price), text);
    }

    // The attendance card has its own price, cart flag and purchase flag, each with "attendance"
    // in the key, so these records leave out the plain "price", "in_cart" and "is_purchased".
    void attendanceCard_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("subscribed");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<QString>("icon");
        const QString plus = QStringLiteral("assets/images/Group 1686551451.svg");
        // A missing attendance price is shown as 0.0 KD and the button stays. It is not turned
        // into "free".
        QTest::newRow("no attendance price")
            << QJsonObject{{"id", 3}, {"for_sale", 1}} << false << "0.0 KD" << true << plus;
        QTest::newRow("12.5") << QJsonObject{{"id", 3}, {"for_sale", 1}, {"attendance_price", 12.5}} << false
                              << "12.5 KD" << true << plus;
        // The reader takes a number sent as text, so "5" ends up as the same real value as 5.
        QTest::newRow("5 as text") << QJsonObject{{"id", 3}, {"for_sale", 1}, {"attendance_price", "5"}} << false
                                   << "5.0 KD" << true << plus;
        QTest::newRow("in the cart") << QJsonObject{{"id", 3}, {"for_sale", 1}, {"in_cart_attendance", 1}} << false
                                     << "0.0 KD" << true << "assets/images/cartfill.svg";
        QTest::newRow("not for sale") << QJsonObject{{"id", 3}, {"for_sale", 0}} << false << "0.0 KD" << false << plus;
        // An empty price in this table means that no price is shown; a shown price always has
        // text, at least 0.0 KD.
        QTest::newRow("bought") << QJsonObject{{"id", 3}, {"for_sale", 1}, {"is_purchased_attendance", 1}} << true << ""
                                << false << plus;
    }
    void attendanceCard()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, subscribed);
        QFETCH(QString, price);
        QFETCH(bool, cart);
        QFETCH(QString, icon);
        // This is the SubCourse from sub_course_details, a different type from the one sub()
        // reads, so the record is parsed directly and without the defaults of block().
        const auto c = courserows::subCourseAttendanceCard(read<models::sub_course_details::SubCourse>(record));
        QCOMPARE(c.subscribed, subscribed);
        QCOMPARE(c.priceShown, !price.isEmpty());
        // The text of a hidden price is left open; the card may hold anything there.
        if (c.priceShown)
            QCOMPARE(c.price, price);
        QCOMPARE(c.cartShown, cart);
        QCOMPARE(c.cartIcon, icon);
    }

    // The card and its tap take plain numbers instead of a record, so no JSON is built. The column
    // "flag" is the cart state: nonzero means that the services are in the cart.
    void subCourseServices_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("bought");
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("blocked");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tap");
        QTest::newRow("offered") << 5.0 << 0 << 0 << 0 << 0 << true << "add";
        QTest::newRow("in the cart") << 5.0 << 0 << 0 << 0 << 1 << true << "remove";
        // The cart flag is set too, yet the tap is "nothing": a lock is looked at before the cart.
        QTest::newRow("locked") << 5.0 << 0 << 1 << 0 << 1 << true << "nothing";
        QTest::newRow("blocked") << 5.0 << 0 << 0 << 1 << 0 << true << "nothing";
        // The tap is still "add" because subCourseServicesTap() isn't told about the purchase.
        // Hiding the button is what the card does.
        QTest::newRow("bought") << 5.0 << 1 << 0 << 0 << 0 << false << "add";
    }
    void subCourseServices()
    {
        QFETCH(double, price);
        QFETCH(int, bought);
        QFETCH(int, locked);
        QFETCH(int, blocked);
        QFETCH(int, flag);
        QFETCH(bool, shown);
        QFETCH(QString, tap);
        const auto c = courserows::subCourseServicesCard(price, bought, flag);
        QCOMPARE(c.priceShown, shown);
        QCOMPARE(c.cartShown, shown);
        // The price text is filled in for the bought row as well, so priceShown has to be read
        // before drawing it.
        QCOMPARE(c.price, QString("5.0 KD"));
        QCOMPARE(c.cartIcon, flag ? QString("assets/images/cartfill.svg") : QString("assets/images/cart.svg"));
        QCOMPARE(courserows::tapName(courserows::subCourseServicesTap(locked, blocked, flag)), tap);
    }

    // Covers the line above a course's notes. The total is text with two decimals, and the cart
    // icon and button depend on flags for the notes as a whole, not on flags of single notes.
    void notesHeader_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("count");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("arrowUp");
        const QString add = QStringLiteral("assets/images/add_to_cart.svg");
        const QString fill = QStringLiteral("assets/images/subcourse_cart_fill.svg");
        // One note needs neither a count nor an arrow, both of which start at two. The total
        // "12.5" is padded to 12.50 KD.
        QTest::newRow("one note") << QJsonObject{{"notes", notesOf(1)}, {"notes_total_price", "12.5"}} << false
                                  << "12.50 KD" << false << true << add << false;
        QTest::newRow("two notes, open") << QJsonObject{{"notes", notesOf(2)}, {"notes_total_price", "3"}} << true
                                         << "3.00 KD" << true << true << add << true;
        // No total in the record gives 0.00 KD, although the two notes cost 1 each.
        QTest::newRow("no total") << QJsonObject{{"notes", notesOf(2)}} << false << "0.00 KD" << true << true << add
                                  << false;
        // A purchase of the notes hides the button alone; total, count and arrow remain.
        QTest::newRow("bought") << QJsonObject{{"notes", notesOf(3)}, {"notes_is_purchased", 1}} << false << "0.00 KD"
                                << true << false << add << false;
        QTest::newRow("all in the cart") << QJsonObject{{"notes", notesOf(3)}, {"notes_in_cart", 1}} << false
                                         << "0.00 KD" << true << true << fill << false;
    }
    void notesHeader()
    {
        QFETCH(QJsonObject, over);
        QFETCH(bool, open);
        QFETCH(QString, total);
        QFETCH(bool, count);
        QFETCH(bool, cart);
        QFETCH(QString, icon);
        QFETCH(bool, arrowUp);
        const auto h = courserows::notesHeader(courseWith(over), open);
        QCOMPARE(h.total, total);
        QCOMPARE(h.countShown, count);
        // Arrow and count share one column because they appear under the same condition. Whether
        // the arrow points up is a separate matter, set by the open state.
        QCOMPARE(h.arrowVisible, count);
        QCOMPARE(h.cartShown, cart);
        QCOMPARE(h.cartIcon, icon);
        QCOMPARE(h.arrowUp, arrowUp);
    }

    // Each row shows one status at most: subscribed, free or a price.
    void noteRow_data()
    {
        QTest::addColumn<QJsonObject>("note");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status"); // subscribed, free, the price, or "" (no pill)
        QTest::addColumn<bool>("cart");
        const QJsonObject both = named("Summary", "ملخص");
        QTest::newRow("12.5") << QJsonObject{{"name", both}, {"price", "12.5"}} << "en"
                              << "Summary"
                              << "12.50 KD" << true;
        // A free note keeps its cart button, unlike a free sub-course or service.
        QTest::newRow("0.00") << QJsonObject{{"name", both}, {"price", "0.00"}} << "en"
                              << "Summary"
                              << "free" << true;
        // The purchase is looked at before the price, so the price of 2 isn't shown.
        QTest::newRow("bought") << QJsonObject{{"name", both}, {"price", "2"}, {"is_purchased", 1}} << "en"
                                << "Summary"
                                << "subscribed" << false;
        QTest::newRow("arabic side") << QJsonObject{{"name", both}, {"price", "2"}} << "ar"
                                     << "ملخص"
                                     << "2.00 KD" << true;
        // As with sub-course titles, neither language stands in for the other: the missing side
        // gives an empty name, here and in the next row.
        QTest::newRow("no english side") << QJsonObject{{"name", QJsonObject{{"ar", "ملخص"}}}, {"price", "2"}} << "en"
                                         << ""
                                         << "2.00 KD" << true;
        QTest::newRow("no arabic side") << QJsonObject{{"name", QJsonObject{{"en", "Summary"}}}, {"price", "2"}} << "ar"
                                        << ""
                                        << "2.00 KD" << true;
        // Text that isn't a number is neither free nor a price, so no status is shown while the
        // button stays. attendanceOption() calls such a price free.
        QTest::newRow("unreadable price") << QJsonObject{{"name", both}, {"price", "soon"}} << "en"
                                          << "Summary"
                                          << "" << true;
    }
    void noteRow()
    {
        QFETCH(QJsonObject, note);
        QFETCH(QString, lang);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(bool, cart);
        // The rows leave out the id, so it is supplied here, under the row's own keys.
        const auto r = courserows::noteRow(read<models::home::Notes>(with({{"id", 1}}, note)), lang);
        QCOMPARE(r.name, name);
        // Folds three fields into one word to compare with the column. If both flags were set,
        // "subscribed" would win and hide the other, so this doesn't check that they exclude each
        // other.
        const QString shown = r.subscribed ? QStringLiteral("subscribed") : r.free ? QStringLiteral("free") : r.price;
        // The word "KD" goes through the table; the English table keeps it.
        QCOMPARE(shown, lang == QLatin1String("ar") && !r.price.isEmpty()
                            ? status.replace(QLatin1String("KD"), translate(QStringLiteral("KD")))
                            : status);
        QCOMPARE(r.cartShown, cart);
    }

    // The icon name depends on two inputs: the size picks "upgrade" or "upgrade_attend", and
    // Arabic adds "_ar". The four combinations each appear at least once.
    void attendanceOption_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("help");
        // Id 0 stands for ordinary attendance. The price has three decimals in the record and is
        // shown with two, so "7.500" becomes 7.50 KD.
        const QJsonObject plain{{"id", 0}, {"price", "7.500"}};
        QTest::newRow("priced") << plain << true << "en"
                                << "amount"
                                << "7.50 KD" << true << "assets/images/upgrade.svg"
                                << "Attendance"
                                << "helpInfoAttend";
        // The purchase is the one case here that hides the upgrade button.
        QTest::newRow("bought") << with(plain, {{"is_purchased", 1}}) << true << "en"
                                << "subscribed"
                                << "" << false << "assets/images/upgrade.svg"
                                << "Attendance"
                                << "helpInfoAttend";
        QTest::newRow("free 0.000") << with(plain, {{"price", "0.000"}}) << false << "ar"
                                    << "free"
                                    << "" << true << "assets/images/upgrade_attend_ar.svg"
                                    << "Attendance"
                                    << "helpInfoAttend";
        // Unreadable text counts as zero, so this is "free" and can still be upgraded, where a
        // note with such a price shows no status.
        QTest::newRow("not a number") << with(plain, {{"price", "n/a"}}) << false << "en"
                                      << "free"
                                      << "" << true << "assets/images/upgrade_attend.svg"
                                      << "Attendance"
                                      << "helpInfoAttend";
        // The price line is empty, but the upgrade button stays: it doesn't depend on the sale
        // flag.
        QTest::newRow("not for sale") << with(plain, {{"for_sale", 0}}) << true << "ar"
                                      << "empty"
                                      << "" << true << "assets/images/upgrade_ar.svg"
                                      << "Attendance"
                                      << "helpInfoAttend";
        // An id of -1 selects the golden type and its own help key, with price and icon as in the
        // ordinary case.
        QTest::newRow("golden") << with(plain, {{"id", -1}}) << true << "en"
                                << "amount"
                                << "7.50 KD" << true << "assets/images/upgrade.svg"
                                << "GoldenAttendance"
                                << "goldenHelpInfoAttend";
    }
    void attendanceOption()
    {
        QFETCH(QJsonObject, over);
        QFETCH(bool, large);
        QFETCH(QString, lang);
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(bool, upgrade);
        QFETCH(QString, icon);
        QFETCH(QString, type);
        QFETCH(QString, help);
        // Takes the reduced price of 8 out of the default record so that the row's own price is
        // the one shown. The marker is in the base of this inner call, which leaves it alone; it
        // takes effect when block() lays the result over its defaults.
        const auto a = courserows::attendanceOption(sub(with({{"price_after_discount", "<none>"}}, over)), large, lang);
        QCOMPARE(courserows::kindName(a.line.kind), kind);
        QCOMPARE(a.line.amount, amount);
        QCOMPARE(a.upgradeShown, upgrade);
        QCOMPARE(a.upgradeIcon, icon);
        QCOMPARE(a.type, type);
        QCOMPARE(a.helpKey, help);
    }

    // Covers the text block of a course: description, font, teacher's name and number of
    // subscribers.
    void description_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("subscribers");
        // The breaks are carriage return plus newline, and each pair has to come out as a
        // paragraph tag.
        const QJsonObject d{{"description", named("One\r\nTwo", "واحد\r\nاثنان")},
                            {"teacher_first_name", "Hala"},
                            {"teacher_last_name", "Nasser"},
                            {"subscribers_count", 12}};
        QTest::newRow("windows breaks") << d << "en"
                                        << "One<p>Two"
                                        << "Nunito"
                                        << "Hala Nasser"
                                        << "12";
        QTest::newRow("arabic") << d << "ar"
                                << "واحد<p>اثنان"
                                << "Al-Jazeera"
                                << "Hala Nasser"
                                << "12";
        // The font follows the text and not the language: one Arabic letter in an English
        // description, with the language set to "en", is enough to switch to the Arabic font.
        QTest::newRow("one arabic letter") << with(d, {{"description", named("Physics ف", "")}}) << "en"
                                           << "Physics ف"
                                           << "Al-Jazeera"
                                           << "Hala Nasser"
                                           << "12";
        // Missing fields become empty texts, including the subscribers, which are not shown as
        // "0". With no text to look at, the font is the one for Latin script.
        QTest::newRow("missing") << QJsonObject{} << "en"
                                 << ""
                                 << "Nunito"
                                 << ""
                                 << "";
        // The two names are joined without leaving a stray space when the last one is missing.
        QTest::newRow("first name only") << QJsonObject{{"teacher_first_name", "Hala"}} << "en"
                                         << ""
                                         << "Nunito"
                                         << "Hala"
                                         << "";
    }
    void description()
    {
        QFETCH(QJsonObject, over);
        QFETCH(QString, lang);
        QFETCH(QString, html);
        QFETCH(QString, font);
        QFETCH(QString, teacher);
        QFETCH(QString, subscribers);
        const auto d = courserows::description(courseWith(over), lang);
        QCOMPARE(d.html, html);
        QCOMPARE(d.font, font);
        QCOMPARE(d.teacherName, teacher);
        QCOMPARE(d.subscribers, subscribers);
    }

    // Nothing in server HTML may run or fetch anything in a rich-text view.
    void serverHtml_data()
    {
        // Each pair gives the server's markup and the exact text expected after cleaning. What
        // remains must match character for character, so a change in quoting or spacing of kept
        // tags also fails.
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("breaks") << "a\r\nb\r\nc"
                                << "a<p>b<p>c";
        // A newline becomes a paragraph just when a carriage return comes before it.
        QTest::newRow("lone newline kept") << "a\nb"
                                           << "a\nb";
        // The script's content goes along with its tags; dropping the tags alone would leave the
        // code as visible text.
        QTest::newRow("script") << "x<script type=\"t\">alert(1)</script>y"
                                << "xy";
        // Tag names match in any case, and the closing tag may have a space before its bracket.
        QTest::newRow("script upper case") << "x<SCRIPT>a()</SCRIPT >y"
                                           << "xy";
        // With no closing tag there is no content to cut out, so the tag alone goes and the text
        // after it survives.
        QTest::newRow("unclosed script tag") << "x<script src=\"http://e/x.js\">y"
                                             << "xy";
        QTest::newRow("style sheet") << "<style>p{color:red}</style>p"
                                     << "p";
        QTest::newRow("picture") << "a<img src=\"http://example.invalid/t.png\" />b"
                                 << "ab";
        QTest::newRow("frame") << "a<iframe src=\"https://e\"></iframe>b"
                               << "ab";
        // The attribute is cut and its tag stays, so the paragraph itself isn't lost.
        QTest::newRow("handler") << "<p onclick=\"x()\">a</p>"
                                 << "<p>a</p>";
        QTest::newRow("background") << "<table background=\"http://e/b.png\"><tr><td>a</td></tr></table>"
                                    << "<table><tr><td>a</td></tr></table>";
        // A style that holds a url() is dropped as a whole; no attempt is made to keep its other
        // parts.
        QTest::newRow("remote style") << "<p style=\"background-image:url(http://e/b.png)\">a</p>"
                                      << "<p>a</p>";
        // The counterpart of the row above: a style without a url() comes through unchanged.
        QTest::newRow("plain style kept") << "<p style=\"color:red\">a</p>"
                                          << "<p style=\"color:red\">a</p>";
        // The cleaning leaves links in place. Which of them may open is decided on the click, in
        // openLink(), which links() checks.
        QTest::newRow("link kept") << "<a href=\"https://example.com\">a</a>"
                                   << "<a href=\"https://example.com\">a</a>";
        // Pictures are removed whatever the scheme of their source, local files included.
        QTest::newRow("local picture") << "a<img src=\"file:///etc/hosts\">b"
                                       << "ab";
        // Attribute values in single quotes have to be recognised too, or the remote background
        // would slip through.
        QTest::newRow("remote style, single quotes") << "<span style='background:url(http://e/b.png)'>a</span>"
                                                     << "<span>a</span>";
    }
    void serverHtml()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(RichText::fromServerHtml(in), out);
        // The help center's questions and answers take the same cleaning.
        QCOMPARE(MyDrawerController::faqHtml(in), out);
    }

    // Server text where a plain line is shown (notifications): no tag drawn, nothing fetched.
    void plainServerText_data()
    {
        // Here the result is a plain line, so tags vanish instead of being kept or cleaned.
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain stays") << "Your order is ready"
                                     << "Your order is ready";
        // A less-than sign followed by a space doesn't start a tag. Removing everything between
        // angle brackets would cut out the middle of this text.
        QTest::newRow("a sign is no tag") << "1 < 2 and 3 > 2"
                                          << "1 < 2 and 3 > 2";
        QTest::newRow("tags dropped") << "<p>New <b>lecture</b> added</p>"
                                      << "New lecture added";
        // Entities have to be decoded, otherwise a plain-text view would show their codes.
        QTest::newRow("entities read") << "<p>Tom &amp; Jerry&nbsp;now</p>"
                                       << "Tom & Jerry now";
        QTest::newRow("picture gone") << "<p>Hi<img src=\"file:///etc/passwd\"></p>"
                                      << "Hi";
        // As in the HTML cleaning, the script's content goes too: the result is "ab", with no
        // trace of the call.
        QTest::newRow("script gone") << "<div>a<script>x()</script>b</div>"
                                     << "ab";
        QTest::newRow("arabic") << "<p>درس <b>جديد</b></p>"
                                << "درس جديد";
    }
    void plainServerText()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(RichText::toPlainText(in), out);
    }

    // http, https, mailto and tel are handed on. The file, javascript and relative links, the last
    // of which has no scheme at all, are refused.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/a" << true;
        QTest::newRow("http") << "http://example.com/a" << true;
        QTest::newRow("mailto") << "mailto:help@example.com" << true;
        QTest::newRow("tel") << "tel:+96500000000" << true;
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "../x" << false;
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        // The opener is replaced by one that records the address and reports success, so no
        // browser starts during the run. It captures the local list by reference, so it must be
        // taken out before this function ends.
        UrlLauncher::instance().setOpener([&handed](const QUrl &u) {
            handed << u;
            return true;
        });
        // Has to be registered before the call that logs it. Qt Test fails a row whose expected
        // message never comes, so this also checks that a refusal is logged.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Could not launch ") + link));
        QCOMPARE(RichText::openLink(link), opened);
        // The return value alone isn't enough: a refused link must also never have reached the
        // opener.
        QCOMPARE(handed.size(), opened ? 1 : 0);
        // From here on the captured list is about to be destroyed, so the opener goes first.
        UrlLauncher::instance().setOpener({});
    }

    // ---- lecture rows ----

    void lectureCourseLayout_data()
    {
        // Covers a lecture inside an opened course. Besides the record, the layout takes a context
        // with the lecture's position, the language and whether the parent is in the cart.
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("parentInCart");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<bool>("notes");
        // Positions count from 0 and are shown from 1, with a trailing space: index 0 gives "1 ".
        // The price "1.5" becomes 1.50 KD.
        QTest::newRow("first, en") << QJsonObject{} << 0 << false << "en"
                                   << "1 " << false << "amount"
                                   << "1.50 KD" << true << true;
        // Arabic mirrors the arrow, while the number keeps the same digits.
        QTest::newRow("second, ar") << QJsonObject{} << 1 << false << "ar"
                                    << "2 " << true << "amount"
                                    << "1.50 KD" << true << true;
        // In this table -1 means that no index is set at all; the number is then empty.
        QTest::newRow("no index") << QJsonObject{} << -1 << false << "en"
                                  << "" << false << "amount"
                                  << "1.50 KD" << true << true;
        QTest::newRow("bought") << QJsonObject{{"is_purchased", 1}} << 0 << false << "en"
                                << "1 " << false << "subscribed"
                                << "" << false << true;
        QTest::newRow("not for sale") << QJsonObject{{"for_sale", 0}} << 0 << false << "en"
                                      << "1 " << false << "empty"
                                      << "" << false << true;
        // A free lecture that is for sale keeps its cart button. A free sub-course loses it.
        QTest::newRow("free, for sale") << QJsonObject{{"price", "0.00"}} << 0 << false << "en"
                                        << "1 " << false << "free"
                                        << "" << true << true;
        // Having the parent in the cart hides the button, as the lecture comes with it; pill and
        // amount don't change.
        QTest::newRow("parent in the cart") << QJsonObject{} << 0 << true << "en"
                                            << "1 " << false << "amount"
                                            << "1.50 KD" << false << true;
        QTest::newRow("no notes") << QJsonObject{{"notes_count", 0}} << 0 << false << "en"
                                  << "1 " << false << "amount"
                                  << "1.50 KD" << true << false;
    }
    void lectureCourseLayout()
    {
        QFETCH(QJsonObject, over);
        QFETCH(int, index);
        QFETCH(bool, parentInCart);
        QFETCH(QString, lang);
        QFETCH(QString, number);
        QFETCH(bool, mirrored);
        QFETCH(QString, pill);
        QFETCH(QString, amount);
        QFETCH(bool, cart);
        QFETCH(bool, notes);
        const auto l = read<models::course_details::SubCourseLecture>(with({{"id", 7},
                                                                            {"name", named("Velocity", "السرعة")},
                                                                            {"price", "1.5"},
                                                                            {"duration", "00:10:00"},
                                                                            {"notes_count", 2},
                                                                            {"in_cart", 0},
                                                                            {"for_sale", 1},
                                                                            {"is_purchased", 0},
                                                                            {"is_featured", 0}},
                                                                           over));
        lecturerows::Context c;
        // The context's index is left untouched for -1. Assigning it would give the layout a
        // position of -1 instead of none.
        if (index >= 0)
            c.lectureIndex = index;
        c.parentInCart = parentInCart;
        c.lang = lang;
        const auto v = lecturerows::courseLayout(l, c);
        QCOMPARE(v.number, number);
        QCOMPARE(v.arrowMirrored, mirrored);
        QCOMPARE(v.pill, pill);
        QCOMPARE(v.amount, amount);
        QCOMPARE(v.cartShown, cart);
        QCOMPARE(v.notesShown, notes);
    }

    // The four combinations give two rules: the divider is there unless the lecture is the last,
    // and the closing gap is there when it is the last and not part of a service.
    void lectureEnds_data()
    {
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<bool>("isService");
        QTest::addColumn<bool>("gap");
        QTest::addColumn<bool>("divider");
        QTest::newRow("middle of a sub-course") << false << false << false << true;
        QTest::newRow("last of a sub-course") << true << false << true << false;
        QTest::newRow("last of a service") << true << true << false << false;
        QTest::newRow("middle of a service") << false << true << false << true;
    }
    void lectureEnds()
    {
        QFETCH(bool, isLast);
        QFETCH(bool, isService);
        QFETCH(bool, gap);
        QFETCH(bool, divider);
        lecturerows::Context c;
        c.isLast = isLast;
        c.isService = isService;
        // An empty lecture is enough, since gap and divider come from the context alone.
        const auto v = lecturerows::courseLayout({}, c);
        QCOMPARE(v.lastGap, gap);
        QCOMPARE(v.divider, divider);
    }

    // The favourites list shows the same lecture record under rules of its own for purchases and
    // for lectures not on sale.
    void lectureFavoritesLayout_data()
    {
        QTest::addColumn<QJsonObject>("over");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<bool>("cart");
        QTest::newRow("priced") << QJsonObject{} << "amount" << true;
        // No purchase mark at all counts as not bought.
        QTest::newRow("no bought mark") << QJsonObject{{"is_purchased", "<none>"}} << "amount" << true;
        // The value 2 counts as bought here, whereas serviceRow() doesn't show a service with that
        // value as subscribed.
        QTest::newRow("is_purchased 2") << QJsonObject{{"is_purchased", 2}} << "subscribed" << false;
        QTest::newRow("bought") << QJsonObject{{"is_purchased", 1}} << "subscribed" << false;
        QTest::newRow("free") << QJsonObject{{"price", "0.00"}} << "free" << true;
        // A priced lecture that isn't for sale is "hidden" here, where courseLayout() gives
        // "empty".
        QTest::newRow("priced, not for sale") << QJsonObject{{"for_sale", 0}} << "hidden" << false;
    }
    void lectureFavoritesLayout()
    {
        QFETCH(QJsonObject, over);
        QFETCH(QString, pill);
        QFETCH(bool, cart);
        const auto l = read<models::course_details::SubCourseLecture>(
            with({{"id", 7}, {"price", "1.5"}, {"for_sale", 1}, {"is_purchased", 0}}, over));
        // The default context will do, as the favourites rows set neither position nor parent.
        const auto v = lecturerows::favoritesLayout(l, {});
        QCOMPARE(v.pill, pill);
        QCOMPARE(v.cartShown, cart);
        // Unlike the course layout, favourites have no divider in any of these rows.
        QVERIFY(!v.divider);
    }
};

// Supplies main() and runs the slots of the class. The moc file is included because the Q_OBJECT
// class is defined in this source file and not in a header; without it the class would lack its
// meta-object code and fail to link.
QTEST_MAIN(TestCourseRows)
#include "tst_courserows.moc"
