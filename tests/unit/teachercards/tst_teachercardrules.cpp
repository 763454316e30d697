/*
 * Checks the texts, flags and arguments that the teacher's cards and the course tree derive from a
 * record. Small JSON literals become QVariantMaps through map(), and static functions of
 * TeacherCardRules and TeacherTreeRules turn them into badges, struck prices, counts, dates,
 * crumbs and settings arguments. In the price tables an empty old price means that it is not
 * shown, so the slots compare the show flag first and the text only when there is one. Many
 * expected texts are built with translate(), so they follow the language in force.
 */
#include "core/utils/Translation.h"
#include "teacher/course/tree/TeacherCardRules.h"
#include "teacher/course/tree/TeacherTreeRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using R = TeacherCardRules;

namespace {
// Text that isn't a JSON object gives an empty map and no error, so a typo in a fixture looks like
// a record with all fields missing. Quoted prices stay strings, while unquoted counts and ids
// become numbers.
QVariantMap map(const QByteArray &json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }
// Looks the unit up at each call. Spacing is left to the caller, since the course badge has a
// blank before the unit and the sub-course badge has none.
QString kd() { return translate("KD"); }
} // namespace

// What the teacher's content cards show of their records, and the crumbs and
// figures of the course tree's pages.
class TestTeacherCardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The course card's price badge, struck price and percentage.
    void coursePrices_data()
    {
        QTest::addColumn<QByteArray>("course");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("oldPrice"); // empty: not shown
        QTest::addColumn<QString>("percentage");
        // Amounts are shown with two decimals: 7.5 becomes 7.50 in the badge, 10 becomes 10.00 as
        // the struck price, and 25 becomes (-25.00%).
        QTest::newRow("on sale") << QByteArray(
            R"({"price":"10","price_after_discount":"7.5","discount_percentage":"25"})")
                                 << "7.50 " + kd() << "10.00 KD"
                                 << "(-25.00%)";
        // A discounted price of 0.00 counts as no discount, so the badge falls back to the full
        // price of 10.
        QTest::newRow("after 0.00: the price alone")
            << QByteArray(R"({"price":"10","price_after_discount":"0.00","discount_percentage":"0"})")
            << "10.00 " + kd() << ""
            << "";
        // The percentage has its own condition: it is shown for 25 even though the old price is
        // not.
        QTest::newRow("after 0.00 with a percentage: no struck price")
            << QByteArray(R"({"price":"10","price_after_discount":"0.00","discount_percentage":"25"})")
            << "10.00 " + kd() << ""
            << "(-25.00%)";
        QTest::newRow("8 at 0 %: plain") << QByteArray(
            R"({"price":"8","price_after_discount":"8","discount_percentage":"0"})")
                                         << "8.00 " + kd() << ""
                                         << "";
        // A missing discounted price differs from one of 0.00: here the percentage of 10 stays
        // hidden, while in the row above it 25 was shown beside a zero price.
        QTest::newRow("no discounted price")
            << QByteArray(R"({"price":"12.5","discount_percentage":"10"})") << "12.50 " + kd() << ""
            << "";
        // Text that is no number reaches the badge unformatted, and it suppresses both the old
        // price and the percentage.
        QTest::newRow("a price that is no number: as sent, plain")
            << QByteArray(R"({"price":"soon","price_after_discount":"soon","discount_percentage":"25"})")
            << "soon " + kd() << ""
            << "";
        QTest::newRow("free") << QByteArray(R"({"price":"0","price_after_discount":"0","discount_percentage":"0"})")
                              << "0.00 " + kd() << ""
                              << "";
    }
    void coursePrices()
    {
        QFETCH(QByteArray, course);
        QFETCH(QString, badge);
        QFETCH(QString, oldPrice);
        QFETCH(QString, percentage);
        const QVariantMap c = map(course);
        QCOMPARE(R::coursePriceBadge(c), badge);
        QCOMPARE(R::courseShowsOldPrice(c), !oldPrice.isEmpty());
        // The old price text is compared only when the card shows it; what the function returns
        // otherwise is left open.
        if (!oldPrice.isEmpty())
            QCOMPARE(R::courseOldPrice(c), oldPrice);
        QCOMPARE(R::courseShowsPercentage(c), !percentage.isEmpty());
        if (!percentage.isEmpty())
            QCOMPARE(R::discountText(c), percentage);
    }

    // The sub-course card asks the discounted price alone; the service shows its price with the course.
    void subCourseAndServicePrices_data()
    {
        // One record feeds both cards, so a row fixes the sub-course texts and the service texts
        // together.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("oldPrice");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("serviceBadge");
        QTest::addColumn<QString>("withCourse");
        // The course card shows this same record plain. Here a discounted price other than zero is
        // enough to strike the old one, even when both are 8 and the percentage is 0.
        QTest::newRow("8 at 0 %: struck and (-0.00%)")
            << QByteArray(R"({"price":"8","price_after_discount":"8","discount_percentage":"0"})") << "8.00" + kd()
            << "8.00" + kd() << "(-0.00%)"
            << "8.00 " + kd() << "(8 KD" + translate(" With Course )");
        // The amount with the course is printed as sent, 4.5 and not 4.50, while the badges are
        // formatted to two decimals.
        QTest::newRow("on sale") << QByteArray(
            R"({"price":"6","price_after_discount":"4.5","discount_percentage":"25"})")
                                 << "4.50" + kd() << "6.00" + kd() << "(-25.00%)"
                                 << "6.00 " + kd() << "(4.5 KD" + translate(" With Course )");
        // A zero discounted price leaves the sub-course with its full price of 5 and the service
        // without any text about the course.
        QTest::newRow("after 0.00") << QByteArray(R"({"price":"5","price_after_discount":"0.00"})") << "5.00" + kd()
                                    << ""
                                    << ""
                                    << "5.00 " + kd() << "";
        // The record has no percentage, and the discount text then reads as zero: (-0.00%).
        QTest::newRow("service 3 with course")
            << QByteArray(R"({"price":"4","price_after_discount":"3"})") << "3.00" + kd() << "4.00" + kd() << "(-0.00%)"
            << "4.00 " + kd() << "(3 KD" + translate(" With Course )");
    }
    void subCourseAndServicePrices()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, badge);
        QFETCH(QString, oldPrice);
        QFETCH(QString, percentage);
        QFETCH(QString, serviceBadge);
        QFETCH(QString, withCourse);
        const QVariantMap r = map(record);
        QCOMPARE(R::subCoursePriceBadge(r), badge);
        QCOMPARE(R::subCourseShowsDiscount(r), !oldPrice.isEmpty());
        // The percentage is compared only beside a struck price, so in a row without one the
        // percentage column has no effect.
        if (!oldPrice.isEmpty()) {
            QCOMPARE(R::subCourseOldPrice(r), oldPrice);
            QCOMPARE(R::discountText(r), percentage);
        }
        QCOMPARE(R::servicePriceBadge(r), serviceBadge);
        QCOMPARE(R::serviceWithCourse(r), withCourse);
    }

    // The marks and figures of the course card.
    void courseMarks_data()
    {
        QTest::addColumn<QByteArray>("course");
        // Not a field of the record: the caller passes it to showsHiddenMark() to say whether the
        // card has its settings.
        QTest::addColumn<bool>("showSettings");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("subscribers");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("attendance");
        QTest::newRow("approved, active, attendance")
            << QByteArray(R"({"is_approved":1,"subscribers_count":48,"active":true,"has_attendance":1})") << true
            << false << "48" << false << true;
        // With no count in the record, the subscribers text is "0", not an empty string.
        QTest::newRow("not approved") << QByteArray(R"({"is_approved":0,"active":false,"has_attendance":0})") << true
                                      << true << "0" << true << false;
        // Missing fields lean in different directions: without is_approved the course is pending,
        // but without has_attendance it still shows the attendance text.
        QTest::newRow("approval missing") << QByteArray(R"({"active":true})") << true << true << "0" << false << true;
        QTest::newRow("approved without a count")
            << QByteArray(R"({"is_approved":1,"active":true})") << false << false << "0" << false << true;
        // A missing active flag counts as inactive, so the hidden mark appears where the settings
        // are shown.
        QTest::newRow("no active flag, with settings")
            << QByteArray(R"({"is_approved":1})") << true << false << "0" << true << true;
        // The course is inactive, but without settings on the card the mark is withheld.
        QTest::newRow("hidden on the home: no mark")
            << QByteArray(R"({"is_approved":1,"active":false})") << false << false << "0" << false << true;
    }
    void courseMarks()
    {
        QFETCH(QByteArray, course);
        QFETCH(bool, showSettings);
        QFETCH(bool, pending);
        QFETCH(QString, subscribers);
        QFETCH(bool, hidden);
        QFETCH(bool, attendance);
        const QVariantMap c = map(course);
        QCOMPARE(R::isPending(c), pending);
        QCOMPARE(R::subscribersText(c), subscribers);
        QCOMPARE(R::showsHiddenMark(c, showSettings), hidden);
        QCOMPARE(R::attendanceText(c), attendance ? translate("Has attendance") : QString());
    }

    void smallerCards()
    {
        // The lecture badge prints the price as sent, 1.5, whereas the class badge below gives two
        // decimals, 15.00.
        const QVariantMap lecture = map(R"({"price":"1.5","duration":"01:20","notes":2})");
        QCOMPARE(R::lecturePriceBadge(lecture), QStringLiteral("1.5 KD"));
        // The count and the translated word are joined without a blank, and a record with no notes
        // field counts as 0.
        QCOMPARE(R::notesText(lecture), "2" + translate("Notes"));
        QCOMPARE(R::notesText(map(R"({"price":"2"})")), "0" + translate("Notes"));
        QCOMPARE(R::lecturesCount(map(R"({"lectures":3})")), 3);
        QCOMPARE(R::lecturesCount(map("{}")), 0);

        const QVariantMap dated = map(R"({"price":"15","date":"2026-10-05","current_students_number":12})");
        QCOMPARE(R::classDate(dated), QStringLiteral("2026/10/05"));
        QCOMPARE(R::classPriceBadge(dated), QStringLiteral("15.00 KD"));
        // The blank after the number is part of the expected text.
        QCOMPARE(R::classStudents(dated), QStringLiteral("12 "));
        // A class without a date gives an empty text.
        QCOMPARE(R::classDate(map(R"({"price":"9.5"})")), QString());
    }

    // The settings sheet's arguments per card.
    void settingsArguments_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QVariantList>("positional");
        QTest::addColumn<QStringList>("named");
        const QVariantMap r = map(R"({"id":30011,"active":false})");
        QTest::newRow("course") << int(R::CourseCard) << QVariantList{false, 30011, "Course"}
                                << QStringList{"coursesData", "currentCourse"};
        // The record is inactive, yet this card passes true as its first argument, so the value
        // does not come from the record's flag.
        QTest::newRow("active class") << int(R::ActiveClassCard) << QVariantList{true, 30011, "ActiveCourse"}
                                      << QStringList{};
        QTest::newRow("term") << int(R::SubCourseCard) << QVariantList{false, 30011, "SubCourse"}
                              << QStringList{"i", "subCoursesData"};
        // A service uses the same word and the same names as a term, so the arguments alone don't
        // tell the two apart.
        QTest::newRow("service") << int(R::ServiceCard) << QVariantList{false, 30011, "SubCourse"}
                                 << QStringList{"i", "subCoursesData"};
        QTest::newRow("lecture") << int(R::LectureCard) << QVariantList{false, 30011, "ClassCourse"}
                                 << QStringList{"i", "lectureData"};
    }
    void settingsArguments()
    {
        QFETCH(int, card);
        QFETCH(QVariantList, positional);
        QFETCH(QStringList, named);
        const QVariantMap record = map(R"({"id":30011,"active":false})");
        // The index 2 and the flag true are passed for all cards, but they come back only under
        // the names that the card uses.
        const QVariantMap args = R::settingsArguments(card, record, 2, true);
        QCOMPARE(args.value("positional").toList(), positional);
        const QVariantMap n = args.value("named").toMap();
        // QVariantMap returns its keys sorted, so the lists in the table must be in alphabetical
        // order: "coursesData" before "currentCourse".
        QCOMPARE(n.keys(), named);
        if (n.contains("i"))
            QCOMPARE(n.value("i").toInt(), 2);
        if (n.contains("currentCourse"))
            QCOMPARE(n.value("currentCourse").toBool(), true);
        // Whichever of these names the card uses must hold the whole record, not a selection of
        // its fields.
        for (const char *key : {"coursesData", "subCoursesData", "lectureData"})
            if (n.contains(key))
                QCOMPARE(n.value(key).toMap(), record);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("crumb");
        // The crumb is the text within the brackets; what stands before and after them is dropped.
        QTest::newRow("brackets inside") << "Physics (Grade 12) 2024"
                                         << "Grade 12";
        QTest::newRow("brackets at the end") << "Algebra (Group B)"
                                             << "Group B";
        QTest::newRow("no brackets") << "Algebra"
                                     << "Algebra";
        QTest::newRow("Arabic") << QString::fromUtf8("الجبر (الصف الثاني عشر) 2024")
                                << QString::fromUtf8("الصف الثاني عشر");
        // The first closing bracket is the one after B, and the nearest opening bracket before it
        // is the one in front of B, so the result is "B" and not "A (B".
        QTest::newRow("nested: the innermost before the first close") << "Maths (A (B) C)"
                                                                      << "B";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, crumb);
        QCOMPARE(TeacherTreeRules::shortName(name), crumb);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("shown");
        // The units are translated while the table is built. That matches the later result because
        // no test in this class changes the language.
        const QString hr = translate("Hr");
        const QString min = translate("Min");
        // Seconds are dropped: from 12:30:00 only the 12 and the 30 are used.
        QTest::newRow("hours, minutes, seconds") << "12:30:00"
                                                 << "12" + hr + " 30" + min;
        QTest::newRow("hours and minutes") << "3:15"
                                           << "3" + hr + " 15" + min;
        // Without a colon the whole text is taken as hours, and no minutes part is added.
        QTest::newRow("no colon") << "45"
                                  << "45" + hr;
        QTest::newRow("absent") << ""
                                << "";
    }
    void durations()
    {
        QFETCH(QString, duration);
        QFETCH(QString, shown);
        QCOMPARE(TeacherTreeRules::durationText(duration), shown);
    }

    void coursesCrumb()
    {
        // The result has two shapes: a bare route string when the argument is false, and a map
        // with page and arguments when it is true. Code that uses it must handle both.
        QCOMPARE(TeacherTreeRules::coursesCrumbTarget(false), QVariant(QStringLiteral("/SeeAllTeacher")));
        const QVariantMap target = TeacherTreeRules::coursesCrumbTarget(true).toMap();
        QCOMPARE(target.value("page").toString(), QStringLiteral("/SeeAllTeacher"));
        QCOMPARE(target.value("arguments").toMap(), (QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}}));
    }
};

// No GUI is needed, since the rules are tested on plain maps and strings.
QTEST_GUILESS_MAIN(TestTeacherCardRules)
#include "tst_teachercardrules.moc"
