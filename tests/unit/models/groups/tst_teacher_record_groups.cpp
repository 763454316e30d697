// The teacher's record groups: a valid fixture each, then one change at a time
// and what reading makes of it.
#include "../RecordTable.h"

#include "models/teacher/ActiveClassModels.h"
#include "models/teacher/BillingTeacherModels.h"
#include "models/teacher/CourseTeacherModels.h"
#include "models/teacher/HomeTeacherModels.h"
#include "models/teacher/NotificationTeacherModels.h"
#include "models/teacher/QuizzTeacherModels.h"
#include "models/teacher/SubscribersModels.h"

using namespace record_table;

namespace {

// Ties each fixture to the record type that reads it. The rows below name a file but no type, so
// this table is where a row gets its reader. A new entry also feeds the unchanged "valid" rows and
// the write-and-read-back test, with nothing more to add there.
const Readers &readers()
{
    namespace m = models;
    // Built on the first call and then kept until the program ends, so the returned reference
    // stays good for each slot. Where the fixture is a bare list, as with the categories, the
    // reader is for a QList and error paths start with an index, such as [0].media.
    static const Readers all{
        {"teacher_course.json", reader<m::teacher::Courses>()},
        {"teacher_sub_courses.json", reader<m::teacher::SubCourserDetails>()},
        {"teacher_lectures.json", reader<m::teacher::SubCourseDetailsModel>()},
        {"teacher_courses.json", reader<m::teacher::AllCourse>()},
        {"teacher_categories.json", reader<QList<m::teacher::Categories>>()},
        {"teacher_search.json", reader<m::teacher::SearchTeacher>()},
        {"teacher_quiz.json", reader<m::teacher_quiz::QuizzDetails>()},
        {"teacher_home.json", reader<m::teacher_home::HomeTeacher>()},
        {"teacher_active_classes.json", reader<m::teacher_home::AllActiveCourse>()},
        {"class_lists.json", reader<m::teacher_home::ActiveClassLists>()},
        {"active_class.json", reader<m::active_class::ActiveClassDetailsModel>()},
        {"billing_active_classes.json", reader<m::teacher_billing::BillingActiveClass>()},
        {"billing_courses.json", reader<m::teacher_billing::BillingCourses>()},
        {"billing_pay_links.json", reader<m::teacher_billing::BillingPayLink>()},
        {"billing_filter.json", reader<m::teacher_billing::BillingFiltter>()},
        {"billing_subscribers.json", reader<m::teacher_billing::BillingSubscribers>()},
        {"subscribers_course.json", reader<m::subscribers::SubscribersCourse>()},
        {"subscribers_sub_course.json", reader<m::subscribers::SubscribersSubCourse>()},
        {"subscribers_lecture.json", reader<m::subscribers::SubscribersLecture>()},
        {"notification_lists.json", reader<m::notification_teacher::NotificationTeacher>()},
    };
    return all;
}

// QStringLiteral needs a literal, so the build has to define MODELS_DATA as a quoted string; a
// bare path would not compile.
const QString kData = QStringLiteral(MODELS_DATA);

// Runs the fixture through the same toBytes that writes the records, so the tests that need a
// loaded record can hand the bytes straight to readBytes.
QByteArray fixtureBytes(const QString &name) { return models::toBytes(fixture(kData, name)); }

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one of the same name ending
// in _data. The class holds no fields, so no test depends on what another left behind or on their
// order.
class TestTeacherRecordGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row holds, in order: file, place to change, new JSON text, place of the expected error,
    // place in the written record, and JSON text expected there. Places in the JSON are written
    // with slashes, places of errors with dots and brackets: "/lectures/0/notes" set to "2" in
    // quotes must fail at lectures[0].notes. An empty error place means the reading must succeed;
    // an empty first place leaves the fixture as it is.
    void mutations_data()
    {
        // The columns have to exist before the first newRow, since Qt Test checks each streamed
        // value against them.
        addColumns();
        // One row per reader with nothing changed and nothing looked up. If a fixture itself stops
        // reading, this row shows it, and failures among the changed rows of that file can be put
        // down to the fixture. newRow copies its tag, so the temporary behind qPrintable may die
        // at the end of the statement.
        for (const auto &[file, r] : readers())
            QTest::newRow(qPrintable(QStringLiteral("valid ") + file)) << file << ""
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "";

        // Course tree
        row("course: no attendance price", "teacher_course.json", "/attendance_price", kDrop, "", "/attendance_price",
            "\"null\"");
        // This price is held as text, so the number 5 comes out as "5" in quotes. Mind the quotes
        // in the last column: "\"null\"" is a text of four letters, which a missing price turns
        // into, while a bare "null" is the JSON null.
        row("course: attendance price a number", "teacher_course.json", "/attendance_price", "5", "",
            "/attendance_price", "\"5\"");
        // Three prices of one record follow three rules: this one refuses a number, the attendance
        // price turns it into text, and the discounted price gives 27.5 back as the number it was.
        row("course: price a number", "teacher_course.json", "/price", "30", "price");
        row("course: discounted price a number", "teacher_course.json", "/price_after_discount", "27.5", "",
            "/price_after_discount", "27.5");
        row("course: no media", "teacher_course.json", "/media", kDrop, "", "/media", kAbsent);
        // Null and a missing key end the same way: the record reads, and the key is left out when
        // written rather than written as null or an empty list.
        row("course: media null", "teacher_course.json", "/media", "null", "", "/media", kAbsent);
        row("course: id as text", "teacher_course.json", "/id", "\"11\"", "id");
        // Numbers and yes/no values are not converted into each other, so 1 is an error here and
        // not true.
        row("course: active as 1", "teacher_course.json", "/active", "1", "active");
        // A missing bilingual name still comes out as an object with both language keys, each
        // null, so whoever reads the output can look up either side without testing for the object
        // first.
        row("course: no name", "teacher_course.json", "/name", kDrop, "", "/name", R"({"ar":null,"en":null})");
        // No change is made here; the row looks at how a date is written. A time without a zone
        // stays local and gets no suffix, with milliseconds filled in as .000, while the next row
        // shows a UTC time keeping its Z.
        row("sub-course: date with blank, local", "teacher_sub_courses.json", "", "", "", "/sub_courses/0/start_date",
            "\"2025-02-01T09:00:00.000\"");
        row("sub-course: end in UTC", "teacher_sub_courses.json", "", "", "", "/sub_courses/0/end_date",
            "\"2025-03-01T09:00:00.000Z\"");
        // An unknown start is allowed and stays null, but a text that cannot be read as a date
        // fails in the next row. So bad data does not pass for "not set".
        row("sub-course: start null", "teacher_sub_courses.json", "/sub_courses/0/start_date", "null", "",
            "/sub_courses/0/start_date", "null");
        row("sub-course: start not a date", "teacher_sub_courses.json", "/sub_courses/0/start_date", "\"soon\"",
            "sub_courses[0].start_date");
        row("sub-course: attendance number as text", "teacher_sub_courses.json", "", "", "",
            "/sub_courses/0/attendance_price", "\"5\"");
        // A missing flag stays unknown and is written as null; it does not fall back to false.
        row("sub-course: no online flag", "teacher_sub_courses.json", "/sub_courses/0/is_online", kDrop, "",
            "/sub_courses/0/is_online", "null");
        row("sub-course: lectures as text", "teacher_sub_courses.json", "/sub_courses/0/lectures", "\"3\"",
            "sub_courses[0].lectures");
        row("sub-courses: no list", "teacher_sub_courses.json", "/sub_courses", kDrop, "", "/sub_courses", kAbsent);
        row("lectures: no list", "teacher_lectures.json", "/lectures", "null", "", "/lectures", kAbsent);
        // The count of notes falls back to 0 both when missing and when null. Text is still
        // refused two rows on, even "2", so the fallback covers absence and not a wrong kind.
        row("lecture: no notes", "teacher_lectures.json", "/lectures/0/notes", kDrop, "", "/lectures/0/notes", "0");
        row("lecture: notes null", "teacher_lectures.json", "/lectures/0/notes", "null", "", "/lectures/0/notes", "0");
        row("lecture: notes as text", "teacher_lectures.json", "/lectures/0/notes", "\"2\"", "lectures[0].notes");
        row("lecture: description always null", "teacher_lectures.json", "", "", "", "/lectures/0/description", "null");
        row("lecture: course name bilingual", "teacher_lectures.json", "", "", "", "/lectures/0/course_name/en",
            "\"Calculus\"");
        row("courses: no list", "teacher_courses.json", "/courses", kDrop, "", "/courses", kAbsent);
        row("courses: total as text", "teacher_courses.json", "/total_courses", "\"1\"", "total_courses");
        // The file is a list at its top, hence the path that begins with an index. Media is needed
        // at the first level and again at the third, yet the whole third level may be missing and
        // is then written as null, not left out.
        row("categories: no media", "teacher_categories.json", "/0/media", kDrop, "[0].media");
        row("categories: third level without media", "teacher_categories.json", "/0/third_categories/0/media", "null",
            "[0].third_categories[0].media");
        row("categories: no third level", "teacher_categories.json", "/0/third_categories", kDrop, "",
            "/0/third_categories", "null");
        row("search: no lists", "teacher_search.json", "/lectures", kDrop, "", "/lectures", kAbsent);
        row("search: sub-courses null", "teacher_search.json", "/sub_courses", "null", "", "/sub_courses", kAbsent);

        // Teacher quiz
        row("quiz: no name", "teacher_quiz.json", "/name", kDrop, "", "/name", "\"null\"");
        // The quiz, its questions and its answers each refuse a reply in which one of their time
        // stamps is missing, and the error path tells which level it was, down to
        // questions[0].answers[0].updated_at.
        row("quiz: no creation time", "teacher_quiz.json", "/created_at", kDrop, "created_at");
        row("quiz: update time null", "teacher_quiz.json", "/updated_at", "null", "updated_at");
        row("quiz: times written", "teacher_quiz.json", "", "", "", "/updated_at", "\"2025-01-06T09:30:00.000\"");
        row("quiz: no questions", "teacher_quiz.json", "/questions", kDrop, "questions");
        // An empty quiz is a valid one: the key has to be there, but the list may have no
        // elements.
        row("quiz: empty questions", "teacher_quiz.json", "/questions", "[]", "", "/questions", "[]");
        // Missing question texts become empty, whereas a missing quiz name becomes the text
        // "null". The two defaults look alike in use but compare differently, so do not swap one
        // for the other.
        row("question: no texts", "teacher_quiz.json", "/questions/0/question_ar", "null", "",
            "/questions/0/question_ar", "\"\"");
        row("question: no equation", "teacher_quiz.json", "/questions/0/equation", kDrop, "", "/questions/0/equation",
            "\"\"");
        row("question: no creation time", "teacher_quiz.json", "/questions/0/created_at", kDrop,
            "questions[0].created_at");
        row("question: no media", "teacher_quiz.json", "/questions/0/media", kDrop, "questions[0].media");
        // The contrast with the row before is the point: a question without pictures sends an
        // empty list, and leaving the key out is an error.
        row("question: no picture, empty media", "teacher_quiz.json", "/questions/0/media", "[]", "",
            "/questions/0/media", "[]");
        row("question: no answers", "teacher_quiz.json", "/questions/0/answers", kDrop, "questions[0].answers");
        row("answer: equation null", "teacher_quiz.json", "", "", "", "/questions/0/answers/0/equation", "\"\"");
        row("answer: no text", "teacher_quiz.json", "/questions/0/answers/0/answer", kDrop, "",
            "/questions/0/answers/0/answer", "\"\"");
        row("answer: no update time", "teacher_quiz.json", "/questions/0/answers/0/updated_at", kDrop,
            "questions[0].answers[0].updated_at");
        // Whether an answer is correct may be unknown, and that is kept as null so that it cannot
        // be mistaken for a wrong answer. A "1" in quotes is refused in the next row.
        row("answer: no correct flag", "teacher_quiz.json", "/questions/0/answers/0/correct", kDrop, "",
            "/questions/0/answers/0/correct", "null");
        row("answer: correct as text", "teacher_quiz.json", "/questions/0/answers/0/correct", "\"1\"",
            "questions[0].answers[0].correct");

        // Teacher home and class lists
        row("home: no chart", "teacher_home.json", "/chart", kDrop, "", "/chart", "[]");
        // A chart that is null or missing becomes an empty list and is written as one, unlike the
        // stories, courses and classes of the same reply, which are left out.
        row("home: chart null", "teacher_home.json", "/chart", "null", "", "/chart", "[]");
        // Indexes in error paths count from zero, so chart[3] is the fourth figure, the same
        // element that "/chart/3" changed.
        row("home: chart figure as text", "teacher_home.json", "/chart/3", "\"4\"", "chart[3]");
        row("home: no stories", "teacher_home.json", "/stories", kDrop, "", "/stories", kAbsent);
        // Writing a story keeps just these two keys. Its id and files are still checked on
        // reading, as the next rows show, but cannot be recovered from the written form.
        row("home: story writes name and thumb", "teacher_home.json", "", "", "", "/stories/0",
            "{\"name\":\"Sara\",\"thumb\":\"https://cdn.example.com/st.png\"}");
        row("home: story not an object", "teacher_home.json", "/stories/0", "3", "stories[0]");
        row("home: story id as text", "teacher_home.json", "/stories/0/id", "\"1\"", "stories[0].id");
        row("home: story files a text", "teacher_home.json", "/stories/0/stories_files", "\"x\"",
            "stories[0].stories_files");
        row("home: story file id as text", "teacher_home.json", "/stories/0/stories_files/0/id", "\"71\"",
            "stories[0].stories_files[0].id");
        row("home: no courses", "teacher_home.json", "/courses", "null", "", "/courses", kAbsent);
        row("home: no classes", "teacher_home.json", "/active_classes", kDrop, "", "/active_classes", kAbsent);
        row("class: no course name", "teacher_home.json", "/active_classes/0/course_name", kDrop, "",
            "/active_classes/0/course_name", "\"null\"");
        // Two neighbouring keys differ here: a missing course_name is written as the text "null",
        // a missing name as a real null.
        row("class: no name", "teacher_home.json", "/active_classes/0/name", kDrop, "", "/active_classes/0/name",
            "null");
        row("class: name a number", "teacher_home.json", "/active_classes/0/name", "7", "", "/active_classes/0/name",
            "\"7\"");
        row("class: day written as day", "teacher_home.json", "", "", "", "/active_classes/0/date", "\"2025-02-01\"");
        // The time of day is dropped on writing, so 21:45 on 1 February comes out as 2025-02-01.
        // Had the day been worked out through another zone, a time this late could slip to the
        // next date.
        row("class: day and time written as day", "teacher_home.json", "/active_classes/0/date",
            "\"2025-02-01T21:45:00\"", "", "/active_classes/0/date", "\"2025-02-01\"");
        // The year is written with four digits. Year 987 without its leading zero would give
        // 987-03-04, which is no longer the same form of date.
        row("class: early year padded", "teacher_home.json", "/active_classes/0/date", "\"0987-03-04\"", "",
            "/active_classes/0/date", "\"0987-03-04\"");
        row("class: no date", "teacher_home.json", "/active_classes/0/date", kDrop, "", "/active_classes/0/date",
            "null");
        row("class: date not a date", "teacher_home.json", "/active_classes/0/date", "\"Monday\"",
            "active_classes[0].date");
        row("classes page: no list", "teacher_active_classes.json", "/active_classes", kDrop, "", "/active_classes",
            kAbsent);
        row("class lists: no rooms", "class_lists.json", "/rooms", kDrop, "rooms");
        // Here the lists are required and null counts as an error, while the home reply accepts
        // null for a key of the same name. The rule belongs to the record, not to the key.
        row("class lists: courses null", "class_lists.json", "/courses", "null", "courses");
        row("class lists: course without lectures", "class_lists.json", "/courses/0/lectures", kDrop,
            "courses[0].lectures");
        row("class lists: course without media", "class_lists.json", "/courses/0/media", kDrop, "", "/courses/0/media",
            "[]");
        row("class lists: room without name", "class_lists.json", "/rooms/0/name", kDrop, "", "/rooms/0/name",
            "\"null\"");
        row("class lists: capacity as text", "class_lists.json", "/rooms/0/capacity", "\"40\"", "rooms[0].capacity");

        // Active class details
        for (const char *key : {"lectures", "students", "sessions", "course"})
            QTest::newRow(qPrintable(QStringLiteral("class: no ") + QLatin1String(key)))
                << "active_class.json" << QStringLiteral("/") + QLatin1String(key) << kDrop << key << ""
                << "";
        // One key builds the place to change and the place of the error: "media" gives
        // "/course/media" and "course.media". The nested course needs all four.
        for (const char *key : {"name", "description", "second_category", "media"})
            QTest::newRow(qPrintable(QStringLiteral("class course: no ") + QLatin1String(key)))
                << "active_class.json" << QStringLiteral("/course/") + QLatin1String(key) << kDrop
                << QStringLiteral("course.") + QLatin1String(key) << ""
                << "";
        row("class: empty lists", "active_class.json", "/students", "[]", "", "/students", "[]");
        row("class details: no name", "active_class.json", "/name", kDrop, "", "/name", "\"null\"");
        // The fixture is untouched, and the written description has the Arabic side alone, with no
        // "en" key, not even a null one. The expected value holds an Arabic letter, so this source
        // has to be compiled as UTF-8.
        row("class: description reduced to Arabic", "active_class.json", "", "", "", "/course/description",
            R"({"ar":"ع"})");
        row("class: category without media", "active_class.json", "/course/second_category/media", kDrop,
            "course.second_category.media");
        row("session: no date", "active_class.json", "/sessions/0/date", kDrop, "sessions[0].date");
        row("session: day written as day", "active_class.json", "", "", "", "/sessions/0/date", "\"2025-02-01\"");
        row("session: students null", "active_class.json", "/sessions/0/students", "null", "sessions[0].students");
        row("session: room as text", "active_class.json", "/sessions/0/room_id", "\"2\"", "sessions[0].room_id");

        // Teacher billing
        row("billed classes: no list", "billing_active_classes.json", "/active_classes", kDrop, "active_classes");
        // The list is emptied but the total still reads 1: it is taken from the reply and not
        // counted from the list.
        row("billed classes: empty list", "billing_active_classes.json", "/active_classes", "[]", "", "/total", "1");
        row("billed class: no date", "billing_active_classes.json", "/active_classes/0/date", kDrop, "",
            "/active_classes/0/date", "null");
        // An empty text is not the same as no date. The missing key in the row before gives null,
        // whereas "" is tried as a date and fails.
        row("billed class: date not a date", "billing_active_classes.json", "/active_classes/0/date", "\"\"",
            "active_classes[0].date");
        row("billed class: name a number", "billing_active_classes.json", "/active_classes/0/name", "12", "",
            "/active_classes/0/name", "\"12\"");
        row("billed course: no name", "billing_courses.json", "/courses/0/name", kDrop, "", "/courses/0/name",
            "\"null\"");
        row("billed courses: list null", "billing_courses.json", "/courses", "null", "courses");
        row("pay link: no date", "billing_pay_links.json", "/pay_links/0/date", kDrop, "pay_links[0].date");
        row("pay link: date in UTC", "billing_pay_links.json", "", "", "", "/pay_links/0/date",
            "\"2025-01-05T10:00:00.000Z\"");
        row("pay link: payment id as text", "billing_pay_links.json", "/pay_links/0/payment_id", "\"77\"",
            "pay_links[0].payment_id");
        // For a billing entry even null is refused as a date, though the billed classes above do
        // without one.
        row("filter: no date", "billing_filter.json", "/billings/0/date", "null", "billings[0].date");
        // A missing first name becomes empty here, not the text "null" that stands for a missing
        // course name.
        row("filter: first name null", "billing_filter.json", "/billings/0/first_name", "null", "",
            "/billings/0/first_name", "\"\"");
        row("filter: no list", "billing_filter.json", "/billings", kDrop, "billings");
        row("subscribers: no list", "billing_subscribers.json", "/subscribers", kDrop, "subscribers");
        row("subscribers: withdrawn as yes/no", "billing_subscribers.json", "/subscribers/0/withdrawn", "true",
            "subscribers[0].withdrawn");

        // Subscribers and the notification center
        row("course subscribers: no name", "subscribers_course.json", "/name", kDrop, "", "/name", "\"null\"");
        row("course subscribers: intro video", "subscribers_course.json", "", "", "", "/intro_video",
            "\"https://cdn.example.com/v.mp4\"");
        row("course subscribers: no list", "subscribers_course.json", "/subscribers", kDrop, "", "/subscribers",
            kAbsent);
        row("course subscribers: no media", "subscribers_course.json", "/media", "null", "", "/media", kAbsent);
        // On a sub-course the missing name takes the bilingual form, while the course in the rows
        // above has a plain text name that falls back to "null".
        row("sub-course subscribers: no name", "subscribers_sub_course.json", "/name", kDrop, "", "/name",
            R"({"ar":null,"en":null})");
        row("sub-course subscribers: empty list", "subscribers_sub_course.json", "/subscribers", "[]", "",
            "/subscribers", "[]");
        row("lecture subscribers: no list", "subscribers_lecture.json", "/subscribers", "null", "", "/subscribers",
            kAbsent);
        row("lecture subscribers: count as text", "subscribers_lecture.json", "/subscribers_count", "\"1\"",
            "subscribers_count");
        row("subscriber: standing", "subscribers_lecture.json", "", "", "", "/subscribers/0/withdrawn_at", "null");
        // This time is carried as text: it comes back exactly as sent, with no .000 added, as the
        // parsed dates above would have. Null means the subscriber still stands.
        row("subscriber: withdrawn", "subscribers_lecture.json", "/subscribers/0/withdrawn_at",
            "\"2025-01-07T10:00:00Z\"", "", "/subscribers/0/withdrawn_at", "\"2025-01-07T10:00:00Z\"");
        // The four lists refuse null, but the row after the loop shows that an empty list is
        // accepted.
        for (const char *key : {"courses", "sub_courses", "classes", "students"})
            QTest::newRow(qPrintable(QStringLiteral("notification lists: ") + QLatin1String(key) + " null"))
                << "notification_lists.json" << QStringLiteral("/") + QLatin1String(key) << "null" << key << ""
                << "";
        row("notification lists: empty", "notification_lists.json", "/students", "[]", "", "/students", "[]");
        row("notification lists: id as text", "notification_lists.json", "/classes/0/id", "\"41\"", "classes[0].id");
    }
    // Runs once for each row of mutations_data, which has the same name plus _data; renaming one
    // without the other would cut the link.
    void mutations() { runRow(readers(), kData); }

    // Rows come from the table of readers, so a fixture added there is also tested for its written
    // form being readable again.
    void writtenReadsBack_data() { addFileRows(readers()); }
    void writtenReadsBack() { checkWrittenReadsBack(readers(), kData); }

    // A row for a session not yet saved has no day, times or id, and a room id of 0 rather than
    // null. The comparison is on bytes, so the order of the keys counts too.
    void newSessionRow()
    {
        const models::active_class::SessionCreate row;
        QCOMPARE(models::toBytes(row.toJson()),
                 QByteArray(R"({"date":null,"from":null,"to":null,"id":null,"room_id":0})"));
    }

    void sessionRowOfLoadedClass()
    {
        const auto cls =
            models::readBytes<models::active_class::ActiveClassDetailsModel>(fixtureBytes("active_class.json"));
        // On failure QVERIFY2 leaves the slot, so the value below is not touched when there is
        // none. This check has to stay ahead of the first use of cls.value.
        QVERIFY2(cls.ok(), qPrintable(cls.error));
        const auto row = models::active_class::SessionCreate::fromSession(cls.value->sessions.at(0));
        QCOMPARE(row.id, 51);
        QCOMPARE(row.roomId, 2);
        QCOMPARE(row.date->date(), QDate(2025, 2, 1));
        QCOMPARE(row.from->time(), QTime(18, 0));
        QCOMPARE(row.to->time(), QTime(19, 30)); // seconds do not count
        // A copy, so the two changes below do not reach the loaded class.
        auto session = cls.value->sessions.at(0);
        // Words are no time: fromSession is expected to leave the start empty and still return a
        // row. Without a room the row falls back to 0, as a new one does.
        session.from = QStringLiteral("six");
        session.roomId.reset();
        const auto bad = models::active_class::SessionCreate::fromSession(session);
        QVERIFY(!bad.from);
        QCOMPARE(bad.roomId, 0);
    }

    void emptyJoiningClass()
    {
        const models::class_rooms::ActiveClassRooms joining;
        QVERIFY(!joining.id && !joining.price && !joining.currentRoom);
        const Json out = joining.toJson();
        // With nothing set, one session is written as null but the list of sessions as an empty
        // list, so a reader can loop over the second without a test.
        QVERIFY(out.at("current_session").is_null());
        QCOMPARE(models::toBytes(out.at("sessions")), QByteArray("[]"));
        QCOMPARE(models::toBytes(out.at("course_name")), QByteArray(R"({"ar":null,"en":null})"));
    }

    void joiningClassReadsWhatItWrites()
    {
        // The price is sent as text, "15.000"; read as a number it would lose its trailing zeros.
        // Most other keys are left out on purpose of the record's defaults, and the written form
        // has to read back all the same.
        const QByteArray sent =
            R"({"id":31,"price":"15.000","current_room":"Hall A","course_name":{"en":"Calc"},)"
            R"("current_session":{"id":51,"room":{"id":2,"name":"Hall A"}},"sessions":[{"id":51}]})";
        const auto r = models::readBytes<models::class_rooms::ActiveClassRooms>(sent);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.value->id, 31);
        QCOMPARE(models::toBytes(*r.value->price), QByteArray("\"15.000\""));
        QCOMPARE(models::toBytes(*r.value->currentRoom), QByteArray("\"Hall A\""));
        const auto back = models::read<models::class_rooms::ActiveClassRooms>(r.value->toJson());
        QVERIFY2(back.ok(), qPrintable(back.error));
        // Both sides are compared as written bytes, so a field that the first writing lost would
        // be missing from both and go unseen. The check of the room's name below closes that gap
        // for the most deeply nested value.
        QCOMPARE(models::toBytes(back.value->toJson()), models::toBytes(r.value->toJson()));
        QCOMPARE(models::toBytes(r.value->toJson().at("current_session").at("room").at("name")),
                 QByteArray("\"Hall A\""));
    }

    void subscribersViewOfAnyItem()
    {
        namespace s = models::subscribers;
        const auto course = models::readBytes<s::SubscribersCourse>(fixtureBytes("subscribers_course.json"));
        const auto lecture = models::readBytes<s::SubscribersLecture>(fixtureBytes("subscribers_lecture.json"));
        QVERIFY(course.ok() && lecture.ok());
        // Two different records are held as one item type, and the free functions below have to
        // work out which one they were given.
        const s::SubscribersItem a = *course.value;
        const s::SubscribersItem b = *lecture.value;
        QCOMPARE(s::subscribersCount(a), 1);
        QCOMPARE(s::subscribersCount(b), 1);
        // A course has no course name of its own to give, so the result is empty; the lecture
        // does, and it can be dereferenced.
        QVERIFY(!s::courseName(a));
        QCOMPARE(s::courseName(b)->en, QStringLiteral("Calculus"));
    }
};

// Makes a main with a core application and no GUI, so the test runs without a display. The moc
// include after it is needed because the class with Q_OBJECT lives in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestTeacherRecordGroups)
#include "tst_teacher_record_groups.moc"
