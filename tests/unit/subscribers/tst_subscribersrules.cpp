/*
 * Checks how subscriber records become rows of the subscribers page, and how the page's days,
 * short names and breadcrumbs are worked out. JSON fixtures are read into Subscribers models and
 * passed to row() with a course kind and a language, then the resulting Row is compared field by
 * field. The helpers for days, names and crumbs are called directly. Qt Test runs a slot once per
 * row of the table filled by its _data partner, with a fresh TestEnvironment around every run.
 * Tests that depend on wording set the language first.
 */
#include "TestEnvironment.h"

#include "core/router/RouteNames.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "teacher/billing/subscribers/SubscribersRules.h"

#include <QtTest>
#include <memory>

using namespace subscriberspage;
using models::subscribers::Subscribers;

namespace {
// Stops the whole run when a fixture can't be read, because qFatal ends the process. read.value is
// therefore dereferenced only after a successful read.
Subscribers subscriber(const QByteArray &json)
{
    auto read = models::readBytes<Subscribers>(json);
    if (!read.ok())
        qFatal("fixture: %s", qPrintable(read.error));
    return *read.value;
}

// An active subscriber is one whose withdrawn_at is null. The date has no time part, and the
// services count of 3 is what a course row shows at its end.
const QByteArray kActive =
    R"({"first_name":"Sara","last_name":"Khaled","phone_code":"965","phone":"50001234","date":"2026-09-02",
        "services_numbers":"3","withdrawn_at":null})";
// Both stamps carry a time of day, so the row test also proves that the time is dropped. A
// services count is present too, yet the expected trailing item is the withdrawal, which shows
// that it takes precedence over the count.
const QByteArray kWithdrawn =
    R"({"first_name":"Yousef","last_name":"Nasser","phone_code":"965","phone":"90009876",
        "date":"2026-09-10 08:15:00","services_numbers":"2","withdrawn_at":"2026-10-01 09:00:00"})";
} // namespace

// The subscribers page's rows and crumbs.
class TestSubscribersRules : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

    // The store is a shared instance, so the choice applies to whatever is translated afterwards.
    // Call it before computing a result or an expected text.
    void useLanguage(const QString &language) { LanguageStore::instance().setLang(language); }

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    // Destroying the old environment here, not by the assignment in init(), means it is gone
    // before the next one is constructed, so two never exist at once.
    void cleanup() { m_env.reset(); }

    void rows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("isWithdrawn");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("trailing");
        QTest::addColumn<QString>("trailingText"); // "withdrawn": the translated text and the day
        // The enum values travel as plain ints because the table column is an int; rows() casts
        // the actual value the same way.
        const int nothing = int(Trailing::Nothing), services = int(Trailing::Services),
                  withdrawal = int(Trailing::Withdrawal);
        for (const char *language : {"en", "ar"}) {
            const bool en = QLatin1String(language) == QLatin1String("en");
            // In English the plus sign leads the number, in Arabic it is the last character of the
            // string.
            const QString active = en ? "+965-50001234" : "965-50001234+";
            const QString gone = en ? "+965-90009876" : "965-90009876+";
            // Fills the first three columns and returns the row, so the caller streams the other
            // three: phone, trailing, trailingText. The order must match the addColumn calls
            // above.
            const auto row = [&](const char *word, bool withdrawn) -> QTestData & {
                return QTest::addRow("%s, %s, %s", language, word, withdrawn ? "withdrawn" : "active")
                       << QString(language) << QString(word) << withdrawn;
            };
            // Of the three active kinds, the course alone ends with the services count.
            row("Course", false) << active << services << "3";
            row("SubCourse", false) << active << nothing << "";
            row("ClassCourse", false) << active << nothing << "";
            row("Course", true) << gone << withdrawal << "withdrawn";
            row("SubCourse", true) << gone << withdrawal << "withdrawn";
            // A withdrawn lecture subscriber has the first form in both languages.
            row("ClassCourse", true) << "+965-90009876" << withdrawal << "withdrawn";
        }
    }
    void rows()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(bool, isWithdrawn);
        QFETCH(QString, phone);
        QFETCH(int, trailing);
        QFETCH(QString, trailingText);
        useLanguage(language);
        // The kind is passed through the table as its word, so kindOf() is exercised along with
        // row().
        const Row r = row(subscriber(isWithdrawn ? kWithdrawn : kActive), kindOf(word), language);
        QCOMPARE(r.name, isWithdrawn ? QStringLiteral("Yousef Nasser") : QStringLiteral("Sara Khaled"));
        QCOMPARE(r.date, isWithdrawn ? QStringLiteral("2026/09/10") : QStringLiteral("2026/09/02"));
        QCOMPARE(r.withdrawn, isWithdrawn);
        QCOMPARE(r.phone, phone);
        QCOMPARE(int(r.trailing), trailing);
        // The sentence is translated here because the row's language is set in this function;
        // rows_data() builds its table before that.
        if (trailingText == QLatin1String("withdrawn"))
            trailingText = translate("withdrawn in ") + QStringLiteral("2026/10/01");
        QCOMPARE(r.trailingText, trailingText);
    }

    // What the server leaves out reads as empty; a course subscriber without a services count shows nothing.
    void missingFieldsReadEmpty()
    {
        useLanguage("en");
        // The separators stay when their parts are missing: an absent first name leaves the
        // leading blank, and absent phone parts leave "+-".
        const Row r = row(subscriber(R"({"last_name":"Nasser"})"), Kind::Course, "en");
        QCOMPARE(r.name, QStringLiteral(" Nasser"));
        QCOMPARE(r.date, QString());
        QCOMPARE(r.phone, QStringLiteral("+-"));
        QCOMPARE(int(r.trailing), int(Trailing::Nothing));
        QVERIFY(!r.withdrawn);
    }

    void days_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("day");
        QTest::newRow("a day") << "2026-09-02"
                               << "2026/09/02";
        QTest::newRow("a date-time with a blank") << "2026-09-05 14:30:00"
                                                  << "2026/09/05";
        QTest::newRow("ISO with T") << "2026-09-05T23:30:00"
                                    << "2026/09/05";
        // At 23:30 UTC it is already the next day in zones further east. Expecting the same day
        // shows that the text is not converted to local time.
        QTest::newRow("with its zone, as sent") << "2026-09-05T23:30:00.000000Z"
                                                << "2026/09/05";
        QTest::newRow("empty") << ""
                               << "";
        // Text that can't be read as a date gives an empty day; it is not passed through.
        QTest::newRow("unreadable") << "soon"
                                    << "";
    }
    void days()
    {
        QFETCH(QString, given);
        QFETCH(QString, day);
        QCOMPARE(dayText(given), day);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("crumb");
        QTest::newRow("no brackets: whole") << "Physics"
                                            << "Physics";
        QTest::newRow("two pairs: inside the first") << "Physics (Term 2) (A)"
                                                     << "Term 2";
        QTest::newRow("one pair") << "Algebra (Grade 10)"
                                  << "Grade 10";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, crumb);
        QCOMPARE(shortName(name), crumb);
    }

    void crumbs_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("labels");
        // The first target is left out because it depends on where the page was opened from;
        // crumbs() checks it separately.
        QTest::addColumn<QStringList>("routes"); // after the first target
        QTest::newRow("course") << "Course" << QStringList{"My Courses", "Term 2", "Subscribers"}
                                << QStringList{QString(routes::detailsCourse), ""};
        QTest::newRow("sub-course") << "SubCourse" << QStringList{"My Courses", "Term 2", "First", "Subscribers"}
                                    << QStringList{QString(routes::detailsCourse), QString(routes::detailsSubCourse),
                                                   ""};
        QTest::newRow("lecture") << "ClassCourse"
                                 << QStringList{"My Courses", "Term 2", "First", "Vectors", "Subscribers"}
                                 << QStringList{QString(routes::detailsCourse), QString(routes::detailsSubCourse),
                                                QString(routes::detailsLecture), ""};
        // An unrecognised word still yields a Kind, for which labels and targets are both empty.
        QTest::newRow("another word: none") << "Video" << QStringList{} << QStringList{};
    }
    void crumbs()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, routes);
        useLanguage("en");
        const Kind kind = kindOf(word);
        QCOMPARE(crumbLabels(kind, "Physics (Term 2) (A)", "First", "Vectors"), labels);
        for (const bool fromHome : {true, false}) {
            const QVariantList targets = crumbTargets(kind, fromHome);
            QCOMPARE(targets.size(), labels.size());
            // An empty list has no first() to read, so the remaining checks are skipped.
            if (targets.isEmpty())
                continue;
            QStringList rest;
            // Starts at 1 to leave out the first target. A course has three targets, so two are
            // compared with the routes column.
            for (qsizetype i = 1; i < targets.size(); ++i)
                rest << targets.at(i).toString();
            QCOMPARE(rest, routes);
            // From the home a new course list takes the page's place; else back to the list.
            if (fromHome)
                QCOMPARE(targets.first().toMap(),
                         (QVariantMap{{"page", QString(routes::seeAllTeacher)},
                                      {"arguments", QVariantMap{{"title", "My Courses"}, {"isCourseActive", false}}}}));
            else
                QCOMPARE(targets.first(), QVariant(QString(routes::seeAllTeacher)));
        }
    }
};

// Runs the tests with a core application, without a GUI. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSubscribersRules)
#include "tst_subscribersrules.moc"
