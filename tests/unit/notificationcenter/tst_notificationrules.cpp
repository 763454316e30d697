/*
 * Checks the rules behind the notification center without a window: the labels and ids each level
 * offers, the summary of chosen labels, its shortened form in a selector, and the form fields to
 * send. One fixed JSON reply is parsed into NotificationTeacher and read level by level, while the
 * other tests feed the rules plain strings and Choice lists. Each _data function fills the table
 * for the test of the same name. The tests share no changing state, so their order does not
 * matter.
 */
#include "teacher/billing/notifications/NotificationRules.h"

#include <QtTest>

using namespace notificationcenter;
using models::notification_teacher::NotificationTeacher;

namespace {
NotificationTeacher targets(const QByteArray &json)
{
    auto read = models::readBytes<NotificationTeacher>(json);
    // A fixture that fails to parse ends the program through qFatal, so the dereference below is
    // reached only with a value.
    if (!read.ok())
        qFatal("fixture: %s", qPrintable(read.error));
    return *read.value;
}

// Two of each, the second course without an English name, a student without a first name.
const QByteArray kTargets = R"({
  "courses": [{"id": 12, "name": {"en": "Algebra", "ar": "الجبر"}, "name_ar": "الجبر"},
              {"id": 7, "name": {"ar": "الفيزياء"}, "name_ar": "الفيزياء"}],
  "sub_courses": [{"id": 21, "name": {"en": "First Term", "ar": "الفصل الأول"}}, {"name": {"en": "No id"}}],
  "classes": [{"id": 31, "name": {"en": "Vectors", "ar": "المتجهات"}}],
  "students": [{"id": 40, "first_name": "Sara", "last_name": "Khaled"}, {"id": 41, "last_name": "Nasser"},
               {"id": 42, "first_name": "Ali"}]
})";

// Ids stay in the order given, and the indexes in the form body follow that order.
Choice ticked(QList<qint64> ids) { return Choice{true, std::move(ids)}; }
Choice unticked(QList<qint64> ids = {}) { return Choice{false, std::move(ids)}; }
// Writes the fields as key=value in their own order, so a comparison checks order and repeats as
// well as content.
QStringList flat(const NetworkService::Fields &fields)
{
    QStringList out;
    for (const auto &[key, value] : fields)
        out << key + QLatin1Char('=') + value;
    return out;
}
} // namespace

// Lets a list of choices be a QTest data column. The macro specializes a Qt template, so it has to
// stand outside the namespace above.
Q_DECLARE_METATYPE(QList<Choice>)

// The notification center's labels, summaries, selector texts and form body.
class TestNotificationRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelsOfEachLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<qint64>>("ids");
        // Course 7 has only an Arabic name. Its English label is empty instead of falling back to
        // Arabic, and its id keeps second place.
        QTest::newRow("courses in English, a missing side empty")
            << int(Course) << "en" << QStringList{"Algebra", ""} << QList<qint64>{12, 7};
        QTest::newRow("courses in Arabic")
            << int(Course) << "ar" << QStringList{"الجبر", "الفيزياء"} << QList<qint64>{12, 7};
        // The entry without an id stays in the list with id 0, so labels and ids still match by
        // index.
        QTest::newRow("sub-courses, one without an id")
            << int(SubCourse) << "en" << QStringList{"First Term", "No id"} << QList<qint64>{21, 0};
        QTest::newRow("any language but en reads Arabic")
            << int(Lecture) << "fr" << QStringList{"المتجهات"} << QList<qint64>{31};
        // The joining blank is added even when one part is missing: no first name gives " Nasser",
        // no last name gives "Ali ".
        QTest::newRow("students: first, blank, last; a missing part empty")
            << int(Student) << "en" << QStringList{"Sara Khaled", " Nasser", "Ali "} << QList<qint64>{40, 41, 42};
    }
    void labelsOfEachLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        QFETCH(QList<qint64>, ids);
        const NotificationTeacher t = targets(kTargets);
        // The namespace is written out because the fetched local variable hides the function of
        // the same name.
        QCOMPARE(notificationcenter::labels(t, Level(level), language), labels);
        QCOMPARE(notificationcenter::ids(t, Level(level)), ids);
    }

    void anEmptyReplyOffersNothing()
    {
        const NotificationTeacher none;
        for (int level = 0; level < kLevels; ++level) {
            QVERIFY(labels(none, Level(level), "en").isEmpty());
            QVERIFY(ids(none, Level(level)).isEmpty());
        }
    }

    void summaries_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"A"} << "A";
        QTest::newRow("three, each once") << QStringList{"A", "B", "C"} << "A  /  B  /  C";
        // The blank that the student label starts with survives, as the summary does not trim.
        QTest::newRow("a student without a first name") << QStringList{" Nasser"} << " Nasser";
    }
    void summaries()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, summary);
        QCOMPARE(notificationcenter::summary(chosen), summary);
    }

    void selectorTexts_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("shown");
        // 30 letters and the 5 characters of the separator make 35, the longest summary shown
        // whole.
        const QString s35 = QString(30, QLatin1Char('a')) + QStringLiteral("  /  ");
        QTest::newRow("empty: the hint") << ""
                                         << "Course Name";
        QTest::newRow("34 whole") << s35.left(34) << s35.left(34);
        QTest::newRow("35 whole") << s35 << s35;
        QTest::newRow("36: 35 and ...") << s35 + "b" << s35 + "...";
        QTest::newRow("Arabic, 40: 35 and ...") << QString(40, QChar(0x0628)) << QString(35, QChar(0x0628)) + "...";
        QTest::newRow("blanks are text") << " "
                                         << " ";
    }
    void selectorTexts()
    {
        QFETCH(QString, summary);
        QFETCH(QString, shown);
        QCOMPARE(shownSummary(summary, "Course Name"), shown);
    }

    void formBodies_data()
    {
        QTest::addColumn<QList<Choice>>("levels");
        QTest::addColumn<QStringList>("body");
        QTest::newRow("no level: title and body only")
            << QList<Choice>{unticked(), unticked(), unticked(), unticked()} << QStringList{"title=T", "body=B"};
        // Positions in the list stand for courses, sub-courses, classes and students. Each level
        // counts its indexes from 0 in the order chosen, so 12 then 7 is not sorted.
        QTest::newRow("courses 12 then 7, student 40")
            << QList<Choice>{ticked({12, 7}), unticked(), unticked(), ticked({40})}
            << QStringList{"title=T", "body=B", "course_ids[0]=12", "course_ids[1]=7", "student_ids[0]=40"};
        QTest::newRow("every level, in the fixed order")
            << QList<Choice>{ticked({1}), ticked({2, 3}), ticked({4}), ticked({5})}
            << QStringList{
                   "title=T",        "body=B",          "course_ids[0]=1", "sub_course_ids[0]=2", "sub_course_ids[1]=3",
                   "class_ids[0]=4", "student_ids[0]=5"};
        QTest::newRow("ids of an unticked level are not sent")
            << QList<Choice>{unticked({12}), ticked({21}), unticked(), unticked()}
            << QStringList{"title=T", "body=B", "sub_course_ids[0]=21"};
        QTest::newRow("a ticked level with nothing chosen adds nothing")
            << QList<Choice>{ticked({}), unticked(), ticked({}), unticked()} << QStringList{"title=T", "body=B"};
    }
    void formBodies()
    {
        QFETCH(QList<Choice>, levels);
        QFETCH(QStringList, body);
        QCOMPARE(flat(notificationcenter::body("T", "B", levels)), body);
    }

    // Title and body go as typed: blanks, line breaks and markup included.
    void textsGoAsTyped()
    {
        const QString body = QStringLiteral(" Tomorrow\n<b>9:00</b> & bring notes ");
        const auto fields = notificationcenter::body(" Exam ", body, {});
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.at(0).second, QStringLiteral(" Exam "));
        QCOMPARE(fields.at(1).second, body);
    }
};

// No widget is used, so a core application is enough. The moc include has to follow because the
// Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestNotificationRules)
#include "tst_notificationrules.moc"
