// Each reply group: a valid fixture, then one change at a time and what reading makes of it.
#include "models/CartModels.h"
#include "models/CategoryModels.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/InstallmentModels.h"
#include "models/LectureDetailsModels.h"
#include "models/OrderModels.h"
#include "models/SearchModels.h"
#include "models/SubCourseDetailsModels.h"
#include "models/UserModels.h"

#include "RecordTable.h"

using namespace record_table;

namespace {

// Gives each reply file its record type. Both data-driven tests take their files from here, so a
// row can name just those files listed in this table.
const Readers &readers()
{
    namespace m = models;
    // A local static, so it is filled once, at first use, and the reference handed out outlives
    // the tests. The sections and the questions are bare lists, which is why their rows use places
    // like "/0/name".
    static const Readers all{
        {"home.json", reader<m::home::Home>()},
        {"course_details.json", reader<m::course_details::CourseDetails>()},
        {"sub_course_details.json", reader<m::sub_course_details::SubCourseDetails>()},
        {"lecture.json", reader<m::lecture_details::LectureDetailsModel>()},
        {"lecture_teacher.json", reader<m::lecture_details::LectureDetailsTeacher>()},
        {"sections.json", reader<QList<m::category::Sections>>()},
        {"favorites.json", reader<m::category::Favorite>()},
        {"locked_courses.json", reader<m::category::LockedCourses>()},
        {"cart.json", reader<m::cart::CartModel>()},
        {"installments.json", reader<m::installments::Installments>()},
        {"order.json", reader<m::order::Order>()},
        {"user.json", reader<m::profile::User>()},
        {"short_profile.json", reader<m::profile::Shortprofile>()},
        {"contact_us.json", reader<m::profile::Contactus>()},
        {"faqs.json", reader<QList<m::profile::Faqs>>()},
    };
    return all;
}

// The stand-in's demo data is read by the same records.
QString fixtureDir(const QString &name)
{
    // The sections come from the folder behind DEVSERVER_DATA, the other files from MODELS_DATA.
    // Editing that demo data can therefore break rows here: they need a first section with a first
    // second-level category, and that one needs its subjects, name and media.
    return name == QLatin1String("sections.json") ? QStringLiteral(DEVSERVER_DATA) : QStringLiteral(MODELS_DATA);
}

} // namespace

// Data-driven rows make up nearly all of this class; the last slot covers a field that a row alone
// could not show, as it is not written out.
class TestRecordGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In each row, the fifth argument is the place of the expected error. If it is empty, the
    // reading has to succeed and the last two arguments say where to look in the written record
    // and what to find. kDrop takes the key out, kAbsent expects no such key in the output.
    void mutations_data()
    {
        // Has to come first: rows can be added only once the table has its columns.
        addColumns();
        // Reads each file unchanged, so a broken fixture is told apart from a broken rule. The six
        // streamed values match the six columns; a row with fewer would be rejected by Qt Test.
        for (const auto &[file, r] : readers())
            QTest::newRow(qPrintable(QStringLiteral("valid ") + file)) << file << ""
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "";

        // Home group
        row("home: no slides", "home.json", "/slides", kDrop, "slides");
        // For a required list, null is as much an error as a missing key. The notes and add-ons of
        // a course below are lenient: null or missing, they become an empty list.
        row("home: slides null", "home.json", "/slides", "null", "slides");
        row("home: a slide not text", "home.json", "/slides/0", "3", "slides[0]");
        row("home: no stories", "home.json", "/stories", kDrop, "stories");
        row("home: course without name", "home.json", "/courses/0/name", kDrop, "courses[0].name");
        row("home: package without images", "home.json", "/packages/0/images", kDrop, "packages[0].images");
        // A missing status reads as empty text and does not stop the home page, in contrast to the
        // lists around it.
        row("home: no status", "home.json", "/status", kDrop, "", "/status", "\"\"");
        row("home: course without notes", "home.json", "/courses/0/notes", kDrop, "", "/courses/0/notes", "[]");
        row("home: course notes null", "home.json", "/courses/0/add_ons", "null", "", "/courses/0/add_ons", "[]");
        row("home: course without description", "home.json", "/courses/0/description", kDrop, "",
            "/courses/0/description", "null");
        row("home: no discount", "home.json", "/courses/0/discount_percentage", kDrop, "",
            "/courses/0/discount_percentage", "\"null\"");
        // The discount is held as text, so 15 comes out as "15" in quotes. When missing it is the
        // text "null", four letters, and code testing for an empty discount has to know that.
        row("home: discount as number", "home.json", "/courses/0/discount_percentage", "15", "",
            "/courses/0/discount_percentage", "\"15\"");
        row("home: coupon without description", "home.json", "/coupons/0/description", kDrop, "",
            "/coupons/0/description", R"({"ar":null,"en":null})");
        // Drops the description but looks at the title: the default fills the missing field alone
        // and leaves its neighbour as sent.
        row("home: coupon keeps title", "home.json", "/coupons/0/description", kDrop, "", "/coupons/0/title/en",
            "\"Welcome\"");
        row("home: coupon without title", "home.json", "/coupons/0/title", "null", "", "/coupons/0/title",
            R"({"ar":null,"en":null})");
        row("home: teacher without category", "home.json", "/teachers/0/second_category_name", kDrop,
            "teachers[0].second_category_name");
        row("home: id as text", "home.json", "/courses/0/id", "\"5\"", "courses[0].id");
        // An id may be null and is written so, yet an id in quotes is refused in the row before.
        // Being optional does not loosen the kind.
        row("home: id null", "home.json", "/courses/0/id", "null", "", "/courses/0/id", "null");
        // A count has to be written as an integer. 5.0 has the same value as 5 but is a real
        // number in JSON, and it is refused, not rounded.
        row("home: id as real", "home.json", "/cart_count", "5.0", "cart_count");
        // No conversion from 1 to true: a flag must be sent as true or false.
        row("home: yes/no as 1", "home.json", "/courses/0/active", "1", "courses[0].active");
        row("home: text as number", "home.json", "/color", "1", "color");
        row("home: date in UTC", "home.json", "", "", "", "/courses/0/created_at", "\"2025-01-05T10:00:00.000Z\"");
        row("home: date with blank, local", "home.json", "", "", "", "/courses/0/updated_at",
            "\"2025-01-06T09:30:00.000\"");
        // A day without a time is taken as midnight, local, so the written form gains
        // T00:00:00.000 and no Z.
        row("home: date alone", "home.json", "/courses/0/created_at", "\"2025-01-05\"", "", "/courses/0/created_at",
            "\"2025-01-05T00:00:00.000\"");
        // A time with an offset is held in UTC: 11:30 at +03:00 less three hours is 08:30, written
        // with Z. The offset itself is not kept.
        row("home: date with zone held in UTC", "home.json", "/courses/0/created_at", "\"2025-10-05T11:30:00+03:00\"",
            "", "/courses/0/created_at", "\"2025-10-05T08:30:00.000Z\"");
        // The shift can change the day, month and year at once: 01:00 on 1 January 2025 at +03:00
        // is 22:00 on 31 December 2024.
        row("home: zone across midnight", "home.json", "/courses/0/created_at", "\"2025-01-01T01:00:00+03:00\"", "",
            "/courses/0/created_at", "\"2024-12-31T22:00:00.000Z\"");
        row("home: date not a date", "home.json", "/courses/0/created_at", "\"soon\"", "courses[0].created_at");
        // The digits spell a day, but a date has to be text, so a number fails before its value
        // matters.
        row("home: date as number", "home.json", "/courses/0/created_at", "20250105", "courses[0].created_at");
        row("home: media element not object", "home.json", "/courses/0/media/0", "5", "courses[0].media[0]");
        row("home: media without name", "home.json", "/courses/0/media/0/name", kDrop, "", "/courses/0/media/0/name",
            "\"null\"");
        row("home: media name a number", "home.json", "/courses/0/media/0/name", "17", "", "/courses/0/media/0/name",
            "\"17\"");
        // An empty object is still a media entry. The name becomes the text "null" and the other
        // fields a real null; the key formated_size is spelled this way in the output and must
        // stay so for the row to match.
        row("home: empty media", "home.json", "/courses/0/media/0", "{}", "", "/courses/0/media/0",
            R"({"id":null,"name":"null","url":null,"thumb":null,"icon":null,"formated_size":null,"uuid":null})");
        // Within a name that is present, a number turns into text and a side left out becomes
        // empty. That differs from a missing name, which elsewhere in this table gives null on
        // both sides.
        row("home: Name with a number", "home.json", "/courses/0/name", R"({"ar":5})", "", "/courses/0/name",
            R"({"ar":"5","en":""})");
        // The name has to be an object; a plain text is not taken as one of its two languages.
        row("home: Name not an object", "home.json", "/courses/0/name", "\"Calc\"", "courses[0].name");
        row("home: Name side null", "home.json", "/courses/0/name", R"({"ar":null,"en":"Calc"})", "", "/courses/0/name",
            R"({"ar":"","en":"Calc"})");
        // Adds a key "ID" holding a text that would be an error for the id. Reading still gives
        // 11, so keys are matched with their case.
        row("home: key in another case ignored", "home.json", "/courses/0/ID", "\"x\"", "", "/courses/0/id", "11");
        // Puts the mark into the input and expects no trace of it in the output. That alone does
        // not tell whether it was read, which the last slot of this class settles.
        row("home: note's store mark neither read nor written", "home.json", "/courses/0/notes/0/inCartWithCourse", "1",
            "", "/courses/0/notes/0/inCartWithCourse", kAbsent);
        // Extra keys of whatever shape are passed over, so a server that starts to send more does
        // not break the reading.
        row("home: unlisted key of any kind", "home.json", "/courses/0/extra", R"({"a":[1,"b",null]})", "",
            "/courses/0/id", "11");

        // Stories and subscriptions of the home
        row("home: stories a text", "home.json", "/stories", "\"x\"", "stories");
        row("home: story id as text", "home.json", "/stories/0/id", "\"1\"", "stories[0].id");
        // The live flag is a number, so true is refused here, just the reverse of the course's
        // active flag above.
        row("home: story live flag as yes/no", "home.json", "/stories/0/is_live", "true", "stories[0].is_live");
        row("home: story files a text", "home.json", "/stories/0/stories_files", "\"x\"", "stories[0].stories_files");
        row("home: story file id as text", "home.json", "/stories/0/stories_files/0/id", "\"71\"",
            "stories[0].stories_files[0].id");
        // The duration of a story file is text and a number is not converted, although the story's
        // own name two groups on does accept one.
        row("home: story file duration a number", "home.json", "/stories/0/stories_files/0/duration", "15",
            "stories[0].stories_files[0].duration");
        // Files may be null without losing the story. The expected output has just name and thumb,
        // as in the next row, so the files make no difference to what is written.
        row("home: story files null", "home.json", "/stories/0/stories_files", "null", "", "/stories/0",
            "{\"name\":\"Sara Ali\",\"thumb\":\"https://cdn.example.com/st.png\"}");
        row("home: story writes name and thumb", "home.json", "", "", "", "/stories/0",
            "{\"name\":\"Sara Ali\",\"thumb\":\"https://cdn.example.com/st.png\"}");
        row("home: story name a number", "home.json", "/stories/0/name", "7", "", "/stories/0/name", "\"7\"");
        row("home: story without name", "home.json", "/stories/0/name", kDrop, "", "/stories/0/name", "\"null\"");
        row("home: no subscriptions", "home.json", "/my_subscriptions", kDrop, "my_subscriptions");
        // Subscriptions are checked down to each id and name, even though the last row of this
        // group shows that they are left out on writing.
        row("home: subscriptions a text", "home.json", "/my_subscriptions", "\"x\"", "my_subscriptions");
        row("home: subscription id as text", "home.json", "/my_subscriptions/0/model_id", "\"11\"",
            "my_subscriptions[0].model_id");
        row("home: subscription name a text", "home.json", "/my_subscriptions/0/name", "\"Calculus\"",
            "my_subscriptions[0].name");
        row("home: subscriptions not written", "home.json", "", "", "", "/my_subscriptions", kAbsent);

        // Course details group
        row("course: no script", "course_details.json", "/show_copyright_js", kDrop, "show_copyright_js");
        row("course: no media", "course_details.json", "/media", kDrop, "media");
        // The course details accept a course without a name and write both sides as null, whereas
        // a course in the home reply fails without one.
        row("course: no name", "course_details.json", "/name", kDrop, "", "/name", R"({"ar":null,"en":null})");
        row("course: no add-ons", "course_details.json", "/add_ons", kDrop, "", "/add_ons", "[]");
        row("course: services null", "course_details.json", "/services", "null", "", "/services", "[]");
        row("course: no sub-courses", "course_details.json", "/sub_courses", kDrop, "", "/sub_courses", "[]");
        // The sub-course's attendance price is held as a real number, so the output shows 3.5
        // without quotes. A whole 7 is written as 7.0 in the next row, which matters because the
        // expected value is compared as JSON text.
        row("course: attendance as text", "course_details.json", "", "", "", "/sub_courses/0/attendance_price", "3.5");
        row("course: attendance as whole number", "course_details.json", "/sub_courses/0/attendance_price", "7", "",
            "/sub_courses/0/attendance_price", "7.0");
        row("course: no attendance price", "course_details.json", "/sub_courses/0/attendance_price", kDrop, "",
            "/sub_courses/0/attendance_price", "null");
        // Text is accepted for this price as long as it is a number; "free" is not, and it fails
        // instead of becoming 0 or null.
        row("course: attendance price free", "course_details.json", "/sub_courses/0/attendance_price", "\"free\"",
            "sub_courses[0].attendance_price");
        // A missing favourite flag counts as 0, not as unknown.
        row("course: no favourite flag", "course_details.json", "/sub_courses/0/is_favorite", kDrop, "",
            "/sub_courses/0/is_favorite", "0");
        row("course: lecture id as text", "course_details.json", "/sub_courses/0/classes/0/id", "\"41\"",
            "sub_courses[0].classes[0].id");

        // Sub-course details group
        row("sub-course: no sub_course", "sub_course_details.json", "/sub_course", kDrop, "sub_course");
        row("sub-course: no lectures", "sub_course_details.json", "/lectures", kDrop, "lectures");
        row("sub-course: empty lectures", "sub_course_details.json", "/lectures", "[]", "", "/lectures", "[]");
        row("sub-course: no name", "sub_course_details.json", "/sub_course/name", kDrop, "", "/sub_course/name",
            "\"null\"");
        // The name is plain text here, so an object is not refused but kept as its own JSON text.
        // Unescaped, the expected value is a string whose content is {"en":"A"}.
        row("sub-course: name as object", "sub_course_details.json", "/sub_course/name", R"({"en":"A"})", "",
            "/sub_course/name", "\"{\\\"en\\\":\\\"A\\\"}\"");
        // In this one record a missing course_name becomes empty while a missing name, in the rows
        // above, becomes "null".
        row("sub-course: no course name", "sub_course_details.json", "/sub_course/course_name", kDrop, "",
            "/sub_course/course_name", "\"\"");
        row("sub-course: never-filled keys", "sub_course_details.json", "", "", "", "/is_purchased", "null");

        // Lecture details group
        for (const char *key : {"lecture", "videos", "notes", "quizzes", "others"})
            QTest::newRow(qPrintable(QStringLiteral("lecture: no ") + QLatin1String(key)))
                << "lecture.json" << QStringLiteral("/") + QLatin1String(key) << kDrop << key << ""
                << "";
        row("lecture: quiz without mark", "lecture.json", "/quizzes/0/mark", kDrop, "quizzes[0].mark");
        row("lecture: mark as text", "lecture.json", "/quizzes/0/mark", "\"7\"", "quizzes[0].mark");
        // A mark is a real number, so 7 comes back as 7.0. In quotes it is refused, unlike the
        // attendance price, which accepts a number as text.
        row("lecture: whole mark is real", "lecture.json", "/quizzes/0/mark", "7", "", "/quizzes/0/mark", "7.0");
        row("lecture: no comment", "lecture.json", "/comment", kDrop, "", "/comment", "null");
        row("lecture: video without files", "lecture.json", "/videos/0/files", kDrop, "", "/videos/0/files", "[]");
        row("lecture: video without duration", "lecture.json", "/videos/0/duration", kDrop, "", "/videos/0/duration",
            "\"\"");
        // The two durations of a video have different defaults when missing: duration is empty,
        // current_duration is the text "null".
        row("lecture: no current duration", "lecture.json", "/videos/0/current_duration", kDrop, "",
            "/videos/0/current_duration", "\"null\"");
        row("lecture: file without rendition", "lecture.json", "/videos/0/files/0/rendition", kDrop,
            "videos[0].files[0].rendition");
        // The value is passed through untouched: even the 5.0 inside stays a real number and does
        // not turn into 5.
        row("lecture: deleted_at as sent", "lecture.json", "/quizzes/0/deleted_at", R"({"x":5.0})", "",
            "/quizzes/0/deleted_at", R"({"x":5.0})");
        // Together with the next row this keeps "not sent" apart from "none": a missing list is
        // left out of the output, an empty one is written as empty.
        row("teacher lecture: no videos", "lecture_teacher.json", "/videos", kDrop, "", "/videos", kAbsent);
        row("teacher lecture: empty videos", "lecture_teacher.json", "/videos", "[]", "", "/videos", "[]");
        row("teacher lecture: no lecture", "lecture_teacher.json", "/lectures", kDrop, "", "/lectures", kAbsent);
        row("teacher lecture: lecture a text", "lecture_teacher.json", "/lectures", "\"x\"", "lectures");
        // Despite its plural key, this field holds a single object, so a list is an error and the
        // path in the next row is lectures.id, without an index.
        row("teacher lecture: lecture a list", "lecture_teacher.json", "/lectures", "[]", "lectures");
        row("teacher lecture: lecture id as text", "lecture_teacher.json", "/lectures/id", "\"41\"", "lectures.id");
        // Null notes become 0, so the count can be used without a test.
        row("teacher lecture: lecture notes null", "lecture_teacher.json", "/lectures/notes", "null", "",
            "/lectures/notes", "0");
        row("teacher lecture: lecture written as its record", "lecture_teacher.json", "", "", "",
            "/lectures/description", "null");

        // Category, favourite and locked-course group
        row("sections: university without name", "sections.json", "/0/second_categories/0/name", kDrop,
            "[0].second_categories[0].name");
        // The section itself may lack a name and then gets null for both languages, but the level
        // below it, in the row before, may not.
        row("sections: section without name", "sections.json", "/0/name", kDrop, "", "/0/name",
            R"({"ar":null,"en":null})");
        // Missing subjects are written as null, neither left out nor turned into an empty list, so
        // an unknown list stays apart from an empty one.
        row("sections: no subjects", "sections.json", "/0/second_categories/0/third_categories", kDrop, "",
            "/0/second_categories/0/third_categories", "null");
        row("sections: section without media", "sections.json", "/0/media", kDrop, "[0].media");
        row("sections: university without media", "sections.json", "/0/second_categories/0/media", kDrop,
            "[0].second_categories[0].media");
        // All four lists are required, so a user without favourites of one kind has to be sent an
        // empty list for it.
        row("favorites: no courses", "favorites.json", "/courses", kDrop, "courses");
        row("favorites: no sub-courses", "favorites.json", "/sub_courses", kDrop, "sub_courses");
        row("favorites: no lectures", "favorites.json", "/lectures", kDrop, "lectures");
        row("favorites: no teachers", "favorites.json", "/teachers", kDrop, "teachers");
        // The same key is required for a teacher on the home page. Making the two readings share
        // one rule would break one of these rows.
        row("favorites: lenient teacher name", "favorites.json", "/teachers/0/second_category_name", kDrop, "",
            "/teachers/0/second_category_name", R"({"ar":null,"en":null})");
        // The list as a whole may be missing, but a course that is sent is read strictly: without
        // its creation date or media the reading fails.
        row("locked: no courses", "locked_courses.json", "/courses", kDrop, "", "/courses", kAbsent);
        row("locked: courses a text", "locked_courses.json", "/courses", "\"x\"", "courses");
        row("locked: course id as text", "locked_courses.json", "/courses/0/id", "\"11\"", "courses[0].id");
        row("locked: course without creation date", "locked_courses.json", "/courses/0/created_at", kDrop,
            "courses[0].created_at");
        row("locked: course without media", "locked_courses.json", "/courses/0/media", kDrop, "courses[0].media");
        row("locked: course written as its record", "locked_courses.json", "", "", "", "/courses/0/created_at",
            "\"2025-01-05T10:00:00.000Z\"");

        // Cart group
        row("cart: no debts", "cart.json", "/debts", kDrop, "debts");
        row("cart: debts null", "cart.json", "/debts", "null", "debts");
        row("cart: course without media", "cart.json", "/courses/0/media", kDrop, "courses[0].media");
        row("cart: course without add-ons", "cart.json", "/courses/0/add_ons", kDrop, "", "/courses/0/add_ons", "[]");
        // No earlier orders is the same as an empty list. When the list is there, each element
        // must be a number, and the error names it by its index.
        row("cart: course without earlier orders", "cart.json", "/courses/0/pre_classes_order_ids", kDrop, "",
            "/courses/0/pre_classes_order_ids", "[]");
        row("cart: earlier order as text", "cart.json", "/courses/0/pre_classes_order_ids/0", "\"4\"",
            "courses[0].pre_classes_order_ids[0]");
        row("cart: debt name null", "cart.json", "/debts/0/name", "null", "", "/debts/0/name", "\"null\"");
        row("cart: course without name", "cart.json", "/courses/0/name", kDrop, "", "/courses/0/name",
            R"({"ar":null,"en":null})");
        // The cart does not keep this value but still checks its kind, so a number here fails the
        // whole reading. An unknown key, as in the home rows, would have been ignored.
        row("cart: unkept key of the wrong kind", "cart.json", "/courses/0/attendance_price", "5",
            "courses[0].attendance_price");
        row("cart: nested course of a service", "cart.json", "/services/0/course/id", "\"11\"",
            "services[0].course.id");
        // The link is handed on as it came, so a number stays a number and is not put in quotes.
        row("cart: whatsapp as sent", "cart.json", "/courses/0/whatsapp_link", "12", "", "/courses/0/whatsapp_link",
            "12");

        // Installment group
        row("plan: no selected option", "installments.json", "/selected_option", kDrop, "selected_option");
        // Uses the second installment, index 1, so the error path has to carry the right position
        // and not just the first one.
        row("plan: no old subscriptions", "installments.json", "/installments/1/old_subscriptions", "null",
            "installments[1].old_subscriptions");
        row("plan: option name null", "installments.json", "/installment_options/0/name", "null", "",
            "/installment_options/0/name", "\"null\"");
        // The first minimum is left out of the output when missing, while the message in the next
        // row is written as null.
        row("plan: no first minimum", "installments.json", "/first_installment_min", kDrop, "",
            "/first_installment_min", kAbsent);
        row("plan: no message", "installments.json", "/message", kDrop, "", "/message", "null");
        row("plan: payment due now", "installments.json", "", "", "", "/installments/0/date", "null");

        // Order group
        row("order: no order ids", "order.json", "/order_ids", kDrop, "order_ids");
        row("order: coins as text", "order.json", "/coins", "\"5\"", "coins");
        // An empty link is a value of its own: the order was paid and there is nowhere to send the
        // user. It has to survive unchanged and not become null.
        row("order: paid at once", "order.json", "/payment_link", "\"\"", "", "/payment_link", "\"\"");

        // Profile group
        row("user: no secondary code", "user.json", "/secondary_phone_code", kDrop, "", "/secondary_phone_code",
            "\"\"");
        row("user: no media", "user.json", "/media", kDrop, "", "/media", kAbsent);
        // The image does not appear in the written user, so it is lost when a user is written and
        // read again.
        row("user: image not written", "user.json", "", "", "", "/image", kAbsent);
        // The balance is a real number: 5 is written as 5.0. Text and null are both refused in the
        // next rows, so a balance that was read can be relied on to be a number.
        row("short profile: whole balance", "short_profile.json", "/balance", "5", "", "/balance", "5.0");
        row("short profile: balance as text", "short_profile.json", "/balance", "\"5\"", "balance");
        row("short profile: balance null", "short_profile.json", "/balance", "null", "balance");
        row("contact: no locations", "contact_us.json", "/locations", kDrop, "", "/locations", kAbsent);
        row("faq: no media", "faqs.json", "/0/media", kDrop, "", "/0/media", "[]");
        // The flag is taken from the reply and not worked out from the list, so it can say true
        // while the list is empty. Code that shows the picture has to look at the list itself.
        row("faq: picture promised, none sent", "faqs.json", "/0/media", "[]", "", "/0/has_media", "true");
    }

    // Passes the function fixtureDir where a single folder would not do, so the folder is chosen
    // by file name for each row.
    void mutations() { runRow(readers(), fixtureDir); }

    // The notes store's own mark is no server field: every read note starts without it.
    void noteStoreMarkStartsClear()
    {
        // The mark is offered as 1 under both spellings, the camel-case one and one with
        // underscores. If the reader knew either, the value below would be 1 and not 0.
        const auto read = models::readBytes<models::home::Notes>(
            R"({"id":31,"name":{"ar":"x","en":"x"},"in_cart":1,"inCartWithCourse":1,"in_cart_with_course":1})");
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.value->inCartWithCourse, 0);
        // Shows that the note really was read: in_cart arrives as 1, so the 0 above comes from the
        // mark being ignored and not from an empty record.
        QCOMPARE(read.value->inCart, 1);
    }
};

// No widgets are used, so a main without GUI is enough. The moc output is included below, as
// Q_OBJECT in a source file requires.
QTEST_GUILESS_MAIN(TestRecordGroups)
#include "tst_record_groups.moc"
