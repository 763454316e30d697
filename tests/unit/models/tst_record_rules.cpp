// The special rules of single records, round trips, the stored forms and the entry points.
#include "TestEnvironment.h"

#include "core/services/KeyValueStore.h"
#include "core/services/LocalStorageService.h"
#include "core/services/ServiceLocator.h"
#include "models/CartModels.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/InstallmentModels.h"
#include "models/LectureDetailsModels.h"
#include "models/OrderModels.h"
#include "models/SubCourseDetailsModels.h"
#include "models/UserModels.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using models::Json;

namespace {

// Ends the whole run through qFatal when the file can't be opened, so a caller never takes empty
// bytes for a fixture's content.
QByteArray fixtureBytes(const QString &dir, const QString &name)
{
    QFile f(dir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}
// Reads from the model fixtures; MODELS_DATA has to be a string literal macro, since
// QStringLiteral works only on literals. The two-argument form serves fixtures kept elsewhere, as
// in numberHistoryDemoData.
QByteArray fixtureBytes(const QString &name) { return fixtureBytes(QStringLiteral(MODELS_DATA), name); }

// Reads a fixture into a record or ends the run with the reader's error. QVERIFY can't be used
// here: on failure it does a bare return, which doesn't compile in a function returning T.
template <class T>
T readFixture(const QString &name)
{
    auto r = models::readBytes<T>(fixtureBytes(name));
    if (!r.ok())
        qFatal("fixture %s: %s", qPrintable(name), qPrintable(r.error));
    return *r.value;
}

// A record declared the way every record is: fields, then one table.
struct Probe
{
    // Optional, so that an absent count stays distinct from a count of 0.
    std::optional<qint64> count{};
    // Read by the AnyText rule: a number is kept as its text, and a missing member gives the text
    // "null" instead of an empty one.
    QString label{};
    PEXA_RECORD(Probe)
};
// The table is a function-local static: built on the first call and shared by reference from then
// on.
const models::Schema<Probe> &Probe::schema()
{
    using namespace models::rules;
    // The first list binds members to keys and rules, and its order decides which error is
    // reported when several fields are wrong. The second gives the order of writing, here label
    // before count. A new field has to be considered in both.
    static const models::Schema<Probe> s{
        {models::field<&Probe::count, Int>("count"), models::field<&Probe::label, AnyText>("label")},
        {"label", "count"}};
    return s;
}

} // namespace

// Each private slot is a test that QtTest finds by name. A slot ending in _data fills the rows for
// its namesake, which then runs once per row, so the two must be renamed together.
class TestRecordRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeNumbersStayApartFromReals()
    {
        // The rule goes by how the number is spelled, not by its value: 5 passes, while 5.0 and
        // "5" are refused.
        QVERIFY(models::readBytes<Probe>(R"({"count":5})").ok());
        const auto real = models::readBytes<Probe>(R"({"count":5.0})");
        QVERIFY(!real.ok());
        QCOMPARE(real.error, QStringLiteral("count: expected whole number, got real number"));
        QVERIFY(!models::readBytes<Probe>(R"({"count":"5"})").ok());
        // The text keeps the ".0", which would be gone if the number had passed through a whole
        // number on the way.
        QCOMPARE(models::readBytes<Probe>(R"({"label":5.0})").value->label, QStringLiteral("5.0"));
    }

    void writesInItsOwnOrder()
    {
        // Initialised in order of declaration, count then label, while the bytes below come out
        // label first: the written order comes from the schema's second list.
        const Probe p{3, QStringLiteral("x")};
        QCOMPARE(models::toBytes(p.toJson()), QByteArray(R"({"label":"x","count":3})"));
        // QVariantMap sorts by key, so only the value is checked here, not the order.
        const QVariantMap map = p.toMap();
        QCOMPARE(map.value("count").toLongLong(), 3);
    }

    // Covers readData, which unwraps the reply's "data" member and puts "data." before the path in
    // an error, and readBytes, which reads a bare document.
    void entryPoints()
    {
        // Replies are read from their bytes, so a whole-valued real stays a real.
        QCOMPARE(models::readData<Probe>(R"({"success":true,"data":{"count":5.0}})").error,
                 QStringLiteral("data.count: expected whole number, got real number"));
        const auto reply = models::readData<Probe>(R"({"success":true,"data":{"count":"x"}})");
        QCOMPARE(reply.error, QStringLiteral("data.count: expected whole number, got string"));
        // A reply without "data" fails even though each Probe field may be absent: a missing
        // record is not the same as an empty one.
        QVERIFY(!models::readData<Probe>(R"({"success":true})").ok());
        // Broken syntax gives a fixed text without a path, as there is no field to name.
        QCOMPARE(models::readBytes<Probe>("{not json").error, QStringLiteral("not JSON"));
        // Valid JSON, but a list where a record is expected.
        QVERIFY(!models::readBytes<Probe>("[1]").ok());
        // Lists nest to depth by template alone. The ids run on from 1 to 6 across the two inner
        // lists, so at(1).at(2), the last of the second, must be 6; swapped or flattened lists
        // would show.
        const auto lists = models::readBytes<QList<QList<models::lecture_details::CommentModel>>>(
            R"([[{"id":1},{"id":2},{"id":3}],[{"id":4},{"id":5},{"id":6}]])");
        QVERIFY(lists.ok());
        QCOMPARE(lists.value->size(), 2);
        QCOMPARE(lists.value->at(1).at(2).id, 6);
    }

    // Members are found whatever their order, unknown keys are passed over,
    // and the first of a repeated key counts.
    void membersInAnyOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // "" when it reads
        QTest::addColumn<qint64>("count");  // -1 when absent
        QTest::addColumn<QString>("label");
        QTest::newRow("table order") << QByteArray(R"({"count":1,"label":"a"})") << "" << qint64(1) << "a";
        QTest::newRow("reversed") << QByteArray(R"({"label":"a","count":1})") << "" << qint64(1) << "a";
        // The nested "count":9 must not be taken for the record's own count, which is 2.
        QTest::newRow("unknown keys between")
            << QByteArray(R"({"x":1,"label":"b","y":{"count":9},"z":[],"count":2})") << "" << qint64(2) << "b";
        // Each key is one letter off a real one, so a match by prefix or length would show up
        // here.
        QTest::newRow("only unknown keys") << QByteArray(R"({"counts":1,"labe":"a"})") << "" << qint64(-1) << "null";
        QTest::newRow("repeated, first counts")
            << QByteArray(R"({"count":1,"label":"a","count":2})") << "" << qint64(1) << "a";
        // The later, well-formed 2 doesn't rescue the record: the first occurrence is judged and
        // the rest are not tried.
        QTest::newRow("repeated, first breaks") << QByteArray(R"({"count":"1","count":2})")
                                                << "count: expected whole number, got string" << qint64(-1) << "";
        QTest::newRow("escaped key") << QByteArray(R"({"c\u006funt":3})") << "" << qint64(3) << "null";
        // Both members are wrong and label stands first in the text, yet count is named, because
        // it comes first in the schema's table.
        QTest::newRow("error named in table order") << QByteArray(R"({"label":{},"count":"x"})")
                                                    << "count: expected whole number, got string" << qint64(-1) << "";
        QTest::newRow("empty object") << QByteArray("{}") << "" << qint64(-1) << "null";
    }
    void membersInAnyOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QFETCH(qint64, count);
        QFETCH(QString, label);
        const auto r = models::readBytes<Probe>(json);
        // Checked for good and bad rows alike; an empty error stands for success.
        QCOMPARE(r.error, error);
        // A failed read has no value to look at, so the count and label given in failing rows are
        // only placeholders.
        if (!error.isEmpty())
            return;
        // Absent is mapped to -1 to fit the plain qint64 column, so no row can use -1 as a real
        // count.
        QCOMPARE(r.value->count.value_or(-1), count);
        QCOMPARE(r.value->label, label);
    }

    // A reply read right after another is parsed again when its bytes differ,
    // however they came to differ.
    void changedBytesAreParsedAgain()
    {
        // In {"count":1} the digit sits at index 9, which is the byte overwritten below.
        QByteArray a(R"({"count":1})");
        QCOMPARE(models::readBytes<Probe>(a).value->count, 1);
        a[9] = '2'; // the reader's copy is shared: this one is detached, not changed under it
        QCOMPARE(models::readBytes<Probe>(a).value->count, 2);
        char buffer[] = R"({"count":3})";
        // fromRawData doesn't copy, so buffer must outlive raw; the -1 leaves out the terminating
        // zero of the char array.
        const QByteArray raw = QByteArray::fromRawData(buffer, qsizetype(sizeof buffer - 1));
        QCOMPARE(models::readBytes<Probe>(raw).value->count, 3);
        buffer[9] = '4'; // raw bytes change where they are
        // Address and length are the same as in the read before and only the content differs, so a
        // reader that recognised its last input by pointer and size would still answer 3.
        QCOMPARE(models::readBytes<Probe>(raw).value->count, 4);
        // The copy shares raw's pointer into buffer and so sees the 4 as well.
        const QByteArray copy = raw;
        QCOMPARE(models::readBytes<Probe>(copy).value->count, 4);
    }

    void realFromText_data()
    {
        // Holds a piece of JSON, quotes included, which the test splices in as the value of
        // attendance_price.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("expected");
        QTest::newRow("number 7") << QByteArray("7") << true << 7.0;
        QTest::newRow("number 7.5") << QByteArray("7.5") << true << 7.5;
        QTest::newRow("text 7") << QByteArray("\"7\"") << true << 7.0;
        QTest::newRow("text 7.500") << QByteArray("\"7.500\"") << true << 7.5;
        QTest::newRow("text seven") << QByteArray("\"seven\"") << false << 0.0;
        // A present but empty text is an error, unlike a missing member, which
        // attendancePriceDefaults shows to be allowed.
        QTest::newRow("empty text") << QByteArray("\"\"") << false << 0.0;
        QTest::newRow("yes/no") << QByteArray("true") << false << 0.0;
        // Qt's own text-to-double conversion accepts nan and inf, so its success alone is not
        // enough; these rows demand a finite number.
        QTest::newRow("text nan") << QByteArray("\"nan\"") << false << 0.0;
        QTest::newRow("text inf") << QByteArray("\"inf\"") << false << 0.0;
        QTest::newRow("text -infinity") << QByteArray("\"-infinity\"") << false << 0.0;
        // The largest double is about 1.8e308, so 1e400 would overflow to infinity.
        QTest::newRow("text beyond a double") << QByteArray("\"1e400\"") << false << 0.0;
    }
    void realFromText()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, reads);
        QFETCH(double, expected);
        const auto r = models::readBytes<models::course_details::SubCourse>("{\"attendance_price\":" + value + "}");
        QCOMPARE(r.ok(), reads);
        // The price is optional and may be dereferenced only after a good read.
        if (reads)
            QCOMPARE(*r.value->attendancePrice, expected);
    }

    // Whole numbers beyond 64 bits: only a field that must hold one fails.
    void bigWholeNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // "" when it reads
        QTest::addColumn<QString>("label");
        // Thirty digits, while the largest unsigned 64-bit number has twenty.
        const QByteArray big = "123456789012345678901234567890";
        QTest::newRow("unlisted key") << "{\"count\":1,\"x\":" + big + "}"
                                      << ""
                                      << "null";
        // The numbers sit two levels down under a key the schema doesn't list, one of them
        // negative; passing over a subtree must not trip on them, nor lose the count that follows.
        QTest::newRow("unlisted, nested") << "{\"x\":{\"y\":[" + big + ",-" + big + "]},\"count\":1}"
                                          << ""
                                          << "null";
        // All thirty digits must survive. A detour through a double would keep only about
        // seventeen.
        QTest::newRow("any as text") << "{\"label\":" + big + "}"
                                     << "" << QString::fromLatin1(big);
        QTest::newRow("any as text, negative") << "{\"label\":-" + big + "}"
                                               << ""
                                               << "-" + QString::fromLatin1(big);
        // The same digits occur once as a text and once as a number. The error must still say "got
        // string", so handling the big number in x must not affect the quoted one.
        QTest::newRow("a text of digits stays a text") << "{\"count\":\"" + big + "\",\"x\":" + big + "}"
                                                       << "count: expected whole number, got string"
                                                       << "";
        QTest::newRow("in a whole-number field") << "{\"count\":" + big + "}"
                                                 << "count: whole number out of range"
                                                 << "";
        // This is 2^64, one more than an unsigned 64-bit number can hold. The error is about
        // range, not about a real number, so the value must not be taken for a double.
        QTest::newRow("just beyond 64 bits")
            << QByteArray(R"({"count":18446744073709551616})") << "count: whole number out of range"
            << "";
        // One less than -2^63, the least value of qint64.
        QTest::newRow("just below the least")
            << QByteArray(R"({"count":-9223372036854775809})") << "count: whole number out of range"
            << "";
        // JSON keys must be quoted, so tolerance for big numbers must not make this acceptable.
        QTest::newRow("as a key") << "{" + big + ":1}"
                                  << "not JSON"
                                  << "";
        // JSON allows no digits after a leading zero, however long the number is.
        QTest::newRow("with a leading zero") << "{\"x\":0" + big + "}"
                                             << "not JSON"
                                             << "";
        // The trailing comma is still an error: a big number earlier in the text doesn't loosen
        // the syntax check.
        QTest::newRow("in broken JSON") << "{\"x\":" + big + ",}"
                                        << "not JSON"
                                        << "";
        // The backslash escapes the second quote, so the text is still open when the digits come
        // and is never closed. Code looking for numbers has to follow escapes to know it is inside
        // a text.
        QTest::newRow("inside a text") << QByteArray(R"({"x":"a\")") + big << "not JSON"
                                       << "";
    }
    void bigWholeNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        QFETCH(QString, label);
        const auto r = models::readBytes<Probe>(json);
        QCOMPARE(r.error, error);
        if (error.isEmpty())
            QCOMPARE(r.value->label, label);
    }

    void bigWholeNumberInAReply()
    {
        QByteArray home = fixtureBytes("home.json");
        const QByteArray big = "99999999999999999999999";
        // Swaps the opening brace for a brace plus an extra member, so the fixture has to begin
        // with "{" at its very first byte.
        home.replace(0, 1, "{\"unlisted\":" + big + ",");
        QVERIFY(models::readBytes<models::home::Home>(home).ok());
        // replace changes home itself, which still carries the unlisted number. That one is passed
        // over again, while the same digits in cart_count break the read. The search text, with
        // its space and the 2, must match the fixture exactly.
        const auto reply = models::readData<models::home::Home>(
            "{\"success\":true,\"data\":" + home.replace("\"cart_count\": 2", "\"cart_count\": " + big) + "}");
        QCOMPARE(reply.error, QStringLiteral("data.cart_count: whole number out of range"));
        // Inside a name, a number is taken as text with its digits intact.
        const auto name = models::readBytes<models::home::Course>("{\"name\":{\"ar\":" + big + "}}");
        QCOMPARE(name.value->name.ar, QString::fromLatin1(big));
    }

    void storyAndSubscriptionWrittenForms()
    {
        const auto home = readFixture<models::home::Home>("home.json");
        // Comparing bytes fixes the key order too, and shows that absent members of a story file
        // are written as null rather than left out.
        QCOMPARE(models::toBytes(home.stories.at(0).storiesFiles->at(0).toJson()),
                 QByteArray(R"({"id":71,"name":"Intro","is_video":1,"thumb":"https://cdn.example.com/s71.png",)"
                            R"("url":"https://cdn.example.com/s71.mp4","duration":"00:00:15.5","is_live":0,)"
                            R"("hide_debug_js":null,"caption_button_js":null,"transcript_button_js":null,)"
                            R"("is_purchased":0,"time_to_show":10,"class_id":41,"course_id":11,"sub_course_id":12,)"
                            R"("is_vimeo":0})"));
        QCOMPARE(models::toBytes(home.mySubscriptions.at(0).toJson()),
                 QByteArray(R"({"name":{"ar":"ع Calculus","en":"Calculus"},)"
                            R"("second_category_name":{"ar":"ع Engineering","en":"Engineering"},)"
                            R"("model_type":"Course","model_id":11,"is_locked":0,"is_blocked":0})"));
        // What a story file lacks: an empty duration, a name "null".
        const auto bare = models::readBytes<models::home::StoryItemModel>(R"({"duration":null})");
        // Defaults differ by field: a null duration becomes empty, while a missing name becomes
        // the text "null".
        QCOMPARE(bare.value->duration, QStringLiteral(""));
        QCOMPARE(bare.value->name, QStringLiteral("null"));
        // A story without files has no list at all, which differs from an empty list; callers must
        // check before dereferencing.
        QVERIFY(!models::readBytes<models::home::StoryModel>("{}").value->storiesFiles);
    }

    void copyrightScriptLineBreaks()
    {
        const auto course = readFixture<models::course_details::CourseDetails>("course_details.json");
        // The doubled backslashes mean that the value holds a backslash and a letter, as in \r\n
        // spelled out, and not real line break characters.
        QCOMPARE(course.showCopyrightJs, QStringLiteral("a\\r\\nb\\r\\n"));
        // The script is read but not written, so it doesn't survive a round trip.
        QVERIFY(!course.toJson().contains("show_copyright_js"));
    }

    void attendancePriceDefaults()
    {
        // Missing: the course details hold no price, the sub-course details hold 0.
        QVERIFY(!models::readBytes<models::course_details::SubCourse>("{}").value->attendancePrice);
        QCOMPARE(models::readBytes<models::sub_course_details::SubCourse>("{}").value->attendancePrice, 0.0);
        // Text is accepted here too: "1.250" gives 1.25.
        QCOMPARE(models::readBytes<models::sub_course_details::SubCourse>(R"({"attendance_price":"1.250"})")
                     .value->attendancePrice,
                 1.25);
    }

    void addOnAttendanceOptions()
    {
        using models::home::AddOn;
        // Ids 0 and -1 both mark attendance. The record without an id below must not count, so an
        // absent id can't be treated as 0.
        QVERIFY(models::readBytes<AddOn>(R"({"id":0})").value->isAttendance());
        QVERIFY(models::readBytes<AddOn>(R"({"id":-1})").value->isAttendance());
        QVERIFY(!models::readBytes<AddOn>("{}").value->isAttendance());
        QVERIFY(!models::readBytes<AddOn>(R"({"id":0})").value->selected);
    }

    void roundTrips()
    {
        using namespace models::cart;
        const auto cart = readFixture<CartModel>("cart.json");
        // read takes parsed JSON, so this trip goes through toJson without being turned into
        // bytes.
        const auto again = models::read<CartModel>(cart.toJson());
        QVERIFY2(again.ok(), qPrintable(again.error));
        QCOMPARE(again.value->totalWithDebts, cart.totalWithDebts);
        QCOMPARE(again.value->notesStoreTotal, cart.notesStoreTotal);
        QCOMPARE(again.value->courses.size(), cart.courses.size());
        QCOMPARE(again.value->debts.at(0).payments.size(), 1);
        // What the writers leave out is lost on the way back.
        QCOMPARE(cart.services.at(0).inCart, 1);
        // The fixture's inCart is 1, but the service's writer omits it, so it comes back absent.
        QVERIFY(!models::read<Service>(cart.services.at(0).toJson()).value->inCart);
        const Course course = *models::read<Course>(cart.courses.at(0).toJson()).value;
        QVERIFY(course.attendances.isEmpty() && !course.paid && !course.orderId);
        // These ids are written, and return in the same order.
        QCOMPARE(course.preClassesOrderIds, (QList<qint64>{4, 5}));

        const auto user = readFixture<models::profile::User>("user.json");
        const auto userAgain = *models::read<models::profile::User>(user.toJson()).value;
        // The image is left out by the writer, while the city and the media list are kept.
        QVERIFY(!userAgain.image);
        QCOMPARE(userAgain.cityId, user.cityId);
        QCOMPARE(userAgain.media->size(), 1);

        // Compares a second writing with the first: once written, a lecture must read back to
        // exactly the same bytes.
        const auto lecture = readFixture<models::lecture_details::LectureDetailsModel>("lecture.json");
        QCOMPARE(models::toBytes(
                     models::read<models::lecture_details::LectureDetailsModel>(lecture.toJson()).value->toJson()),
                 models::toBytes(lecture.toJson()));
    }

    void installmentsThroughTheStore()
    {
        // The environment and its store have to be set up before the locator is asked for the
        // storage service.
        TestEnvironment env;
        env.openStore();
        auto &storage = locator().get<LocalStorageService>();
        // Nothing saved yet: the result is not ok, but its error is empty. That pair means
        // "nothing there", as against a stored plan that can't be read.
        const auto none = storage.getInstallment();
        QVERIFY(!none.ok() && none.error.isEmpty());

        auto plan = readFixture<models::installments::Installments>("installments.json");
        // The word "null" as a real text and a field without a value are set side by side; the
        // store must not turn one into the other.
        plan.installmentOptions[0].name = QStringLiteral("null");
        plan.firstInstallmentMin.reset();
        storage.saveInstallment(plan);
        env.reopenStore();
        // The service is fetched from the locator again after the reopening instead of going
        // through the earlier reference.
        const auto back = locator().get<LocalStorageService>().getInstallment();
        QVERIFY2(back.ok(), qPrintable(back.error));
        QCOMPARE(models::toBytes(back.value->toJson()), models::toBytes(plan.toJson()));
        QCOMPARE(back.value->installmentOptions[0].name, QStringLiteral("null"));
        QVERIFY(!back.value->firstInstallmentMin);
        QVERIFY(!back.value->installments[0].date);

        // Writes under the key getInstallment reads from. The text is valid JSON but a list, so it
        // must be refused rather than read as an empty plan.
        locator().get<LocalStorageService>().saveToDisk("installments", QStringLiteral("[1]"));
        QVERIFY(!locator().get<LocalStorageService>().getInstallment().ok());
        locator().get<LocalStorageService>().deleteKey();
        // After deletion the state is "nothing there" again, with an empty error, and not the
        // failure from "[1]".
        QVERIFY(locator().get<LocalStorageService>().getInstallment().error.isEmpty());
    }

    void storedSelectionForm()
    {
        using namespace models::profile;
        const SelectedSections unv{Name{QStringLiteral("جامعة"), QStringLiteral("University")}, 101};
        const QString text = models::profile::storedSelection(unv);
        QCOMPARE(text, QStringLiteral(R"({"title":{"ar":"جامعة","en":"University"},"id":101})"));
        const auto back = readStoredSelection(text);
        QCOMPARE(back.value->title, unv.title);
        QCOMPARE(back.value->id, 101);
        // An invalid QVariant, meaning nothing stored, is a success that yields an empty name and
        // id 0.
        const auto absent = readStoredSelection(QVariant());
        QVERIFY(absent.ok());
        QCOMPARE(absent.value->title, Name());
        QCOMPARE(absent.value->id, 0);
        // Once there is a text, it must be complete: an object without a title fails and doesn't
        // fall back to the defaults above.
        QVERIFY(!readStoredSelection(QStringLiteral(R"({"id":3})")).ok());
    }

    void addressMap_data()
    {
        // A number stands for the record, which addressMap builds from it; 0 leaves it as
        // default-constructed.
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty record") << 0 << QByteArray("{}");
        QTest::newRow("all empty texts, no city") << 1 << QByteArray(R"({"shipping_phone":""})");
        QTest::newRow("city and block") << 2 << QByteArray(R"({"city_id":4,"street":"12","shipping_phone":""})");
        QTest::newRow("everything") << 3
                                    << QByteArray(R"({"building_number":"6","city_id":4,"street":"12","flat":"3",)"
                                                  R"("floor":"2","avenue":"1","shipping_phone":"5550","note":"n"})");
    }
    void addressMap()
    {
        QFETCH(int, form);
        QFETCH(QByteArray, expected);
        const QString e = QLatin1String("");
        models::order::AddressModel a;
        // Initialised by position, so reordering the members of AddressModel would silently shift
        // these values. Form 3 shows the order: city 4, building 6, street 12, flat 3, avenue 1,
        // floor 2, then phone and note. The written order differs, with building before city and
        // floor before avenue.
        if (form == 1)
            a = {std::nullopt, e, e, e, e, e, e, e};
        else if (form == 2)
            a = {4, e, QStringLiteral("12"), e, e, e, e, e};
        else if (form == 3)
            a = {4, "6", "12", "3", "1", "2", "5550", "n"};
        QCOMPARE(models::toBytes(a.toMap()), expected);
        // This toJson already returns the finished bytes, unlike that of the other records here,
        // which goes through toBytes. Both ways must agree.
        QCOMPARE(a.toJson(), expected);
    }

    void cityName()
    {
        using models::order::City;
        // There is no fallback to Arabic: without "en" the name is empty, even though "ar" is
        // present.
        QCOMPARE(models::readBytes<City>(R"({"ar":"حولي","id":4})").value->name(), QString());
        QCOMPARE(models::readBytes<City>(R"({"en":"Hawally","ar":"حولي"})").value->name(), QStringLiteral("Hawally"));
        const auto loc = models::readBytes<models::order::Locations>(R"({"id":1})");
        QVERIFY(!loc.value->notes && !loc.value->open);
    }

    void numberHistoryDemoData()
    {
        const Json all = models::parse(fixtureBytes(QStringLiteral(DEVSERVER_DATA), "phone_numbers.json"));
        // Without this check an empty file would pass, as the loop below would have nothing to
        // test.
        QVERIFY(!all.empty());
        // The file is one object with a history per device key; each entry is read by itself.
        for (const auto &[device, entry] : all.items()) {
            const auto r = models::read<models::profile::NumberHistory>(entry);
            QVERIFY2(r.ok(), qPrintable(r.error));
        }
        using models::profile::NumberHistory;
        // A number is accepted as the saved password and becomes its text, and a missing one
        // becomes "null".
        QCOMPARE(models::readBytes<NumberHistory>(R"({"phone_numbers":[],"saved_password":1})").value->savedPassword,
                 QStringLiteral("1"));
        QCOMPARE(models::readBytes<NumberHistory>(R"({"phone_numbers":[]})").value->savedPassword,
                 QStringLiteral("null"));
        // The phone numbers are stricter than the password: a bare number in the list fails the
        // whole record.
        QVERIFY(!models::readBytes<NumberHistory>(R"({"phone_numbers":[55501234]})").ok());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
