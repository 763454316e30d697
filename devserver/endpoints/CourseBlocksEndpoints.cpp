/*
 * Builds the JSON pages of courses 301 and 302 from literals and answers lookups on them.
 * blocksCourse is the one source: blocksSubCourse and blocksLectureRow build both courses again
 * and search the result, so a row added there can be opened as a page without further work. The
 * small builders below it fill in defaults that a row then overrides. Nothing is kept between
 * calls; the cart count is passed in and copied into the page, and the marks for cart and
 * purchases of a run are laid over the result by the caller.
 */
#include "DevServer.h"

#include <optional>

// The course contents demo: course 301 with every kind of row (sub-courses
// discounted, with a percentage of "0", free, not for sale, locked, bought,
// each with the lectures it counts; services free and not for sale,
// discounted, priced and not for sale; three paper notes; a teacher; a
// description with Windows line breaks, Arabic and links), course 302 bought
// (attendance options, a bought sub-course that offers attendance, one paper
// note) and the sub-course pages 3101, 3102, 3106.
// CourseEndpoints.cpp serves them through blocksCourse / blocksSubCourse.
namespace devserver {
namespace {
QJsonObject bi(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Prices travel as text, so a row can send "0.00", "2" or "1.5" exactly as written. course_id and
// sub_course_id matter beyond display: the lecture page reads them back from this row to find out
// whether the course or sub-course was bought.
QJsonObject lecture(int id, int course, int sub, const QString &en, const QString &ar, const char *price, int forSale,
                    int bought, int featured, int notes)
{
    return {{"id", id},
            {"name", bi(en, ar)},
            {"price", price},
            {"duration", "00:42:10"},
            {"notes_count", notes},
            {"in_cart", 0},
            {"for_sale", forSale},
            {"is_purchased", bought},
            {"is_featured", featured},
            {"course_id", course},
            {"sub_course_id", sub}};
}

// Position decides the case, so count also decides which cases a list shows: 2 gives a plain and a
// featured row, 5 gives them all. The first row is the one with three notes.
QJsonArray lectures(int course, int sub, int count)
{
    QJsonArray out;
    for (int i = 1; i <= count; ++i) {
        // Sub-course 3101 with five lectures gives 31011 to 31015. Keep count at 9 or less: an
        // eleventh lecture of 3101 would be 31021, which is already the first lecture of 3102.
        const int id = sub * 10 + i;
        // The second is featured, the third free, the fourth not for sale, the fifth bought.
        out.append(lecture(id, course, sub, QStringLiteral("Lesson %1: motion in a line").arg(i),
                           QStringLiteral("الدرس %1: الحركة في خط مستقيم").arg(i),
                           i == 3   ? "0.00"
                           : i == 4 ? "2"
                                    : "1.5",
                           i == 4 ? 0 : 1, i == 5 ? 1 : 0, i == 2 ? 1 : 0, i == 1 ? 3 : 0));
    }
    return out;
}

// Makes a row for a sub-course or a service from common defaults, with over winning where both
// name a field. The Archive row passes price "4" and for_sale 0 and takes the rest from here.
QJsonObject block(int id, int course, const QString &en, const QString &ar, const QJsonObject &over)
{
    // Discount, lectures_count and attendance_price have no default, so a row that doesn't pass
    // them goes out without the keys instead of with zeros.
    QJsonObject o{
        {"id", id},
        {"course_id", course},
        {"name", bi(en, ar)},
        {"description", bi(QStringLiteral("What %1 offers.").arg(en), QStringLiteral("ما يقدمه %1.").arg(ar))},
        {"price", "5"},
        {"for_sale", 1},
        {"is_purchased", 0},
        {"is_locked", 0},
        {"is_blocked", 0},
        {"in_cart", 0},
        {"has_attendance", 0},
        {"classes", QJsonArray()}};
    // insert replaces the value of a key that exists and adds one that doesn't. Values are
    // replaced whole, so a classes list passed in takes the place of the empty array and is not
    // appended to it.
    for (auto it = over.begin(); it != over.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject note(int id, int course, const QString &en, const QString &ar, const char *price, int bought)
{
    return {{"id", id},       {"course_id", course},    {"name", bi(en, ar)}, {"description", bi("", "")},
            {"price", price}, {"is_purchased", bought}, {"in_cart", 0},       {"is_locked", 0},
            {"image", ""}};
}

// Works like block, one level up: the defaults describe a complete course that is for sale, and
// over replaces whole fields, lists included. add_ons and media stay empty for both courses since
// neither passes them.
QJsonObject course(int id, const QJsonObject &over)
{
    // The default price falls from 20 to 18, which is the 10 % stated. Course 301 keeps these
    // three values; 302 replaces all three together with 12.5, 10 and 20 %, and they have to keep
    // matching.
    QJsonObject c{
        {"id", id},
        {"name", bi(QStringLiteral("Physics 101 (%1)").arg(id), QStringLiteral("فيزياء 101 (%1)").arg(id))},
        {"description",
         bi(QStringLiteral("<b>Motion and forces.</b>\r\nTwenty lessons with notes, see <a "
                           "href=\"https://example.com/physics\">the outline</a> or <a href=\"file:///etc/hosts\">this "
                           "file</a>.<script>alert(1)</script><img src=\"http://example.invalid/track.png\">"),
            QStringLiteral("<b>الحركة والقوى.</b>\r\nعشرون درساً مع المذكرات، انظر <a "
                           "href=\"https://example.com/physics\">المخطط</a>."))},
        {"price", "20"},
        {"price_after_discount", "18"},
        {"discount_percentage", "10"},
        {"is_purchased", 0},
        {"for_sale", 1},
        {"is_locked", 0},
        {"is_blocked", 0},
        {"in_cart", 0},
        {"is_favorite", 0},
        {"teacher_id", 7},
        {"teacher_first_name", "Hala"},
        {"teacher_last_name", "Nasser"},
        {"teacher_image", ""},
        {"subscribers_count", 1250},
        {"duration", "24:30:00"},
        {"terms_count", 2},
        {"whatsapp_link", "https://example.com/group/physics"},
        {"show_copyright_js", ""},
        {"add_ons", QJsonArray()},
        {"media", QJsonArray()},
        {"notes", QJsonArray()},
        {"sub_courses", QJsonArray()},
        {"services", QJsonArray()}};
    for (auto it = over.begin(); it != over.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// Id 0 makes the plain option and any other id the golden one; the callers pass 0 and -1. Both
// courses use these same ids, so an option is identified by its id together with its course_id.
QJsonObject attendanceOption(int id, int course, const char *price, int bought)
{
    return block(id, course, id == 0 ? "Attendance" : "Golden attendance", id == 0 ? "الحضور" : "الحضور الذهبي",
                 {{"price", price}, {"is_purchased", bought}});
}
} // namespace

// Gives the whole page for 301 or 302 and nullopt for other ids, which lets the caller try its
// next source. cartCount doesn't affect the rows, so a lookup that needs just a row can pass 0.
std::optional<QJsonObject> blocksCourse(int id, int cartCount)
{
    if (id == 301) {
        // lectures_count is typed by hand beside the count given to lectures, and the two have to
        // change together: 5 and 5 for 3101, 2 and 2 for 3102. Vectors lists its lecture directly
        // because lectures marks a row as bought only at position five.
        const QJsonArray subs{
            block(3101, 301, "Kinematics", "علم الحركة",
                  {{"price", "10"},
                   {"price_after_discount", "8"},
                   {"discount_percentage", "20"},
                   {"has_attendance", 1},
                   {"attendance_price", "2.5"},
                   {"lectures_count", 5},
                   {"classes", lectures(301, 3101, 5)}}),
            block(3102, 301, "Dynamics", "علم التحريك",
                  {{"price", "6"},
                   {"price_after_discount", "5"},
                   {"discount_percentage", "0"},
                   {"lectures_count", 2},
                   {"classes", lectures(301, 3102, 2)}}),
            block(3103, 301, "Units and measures", "الوحدات والقياس",
                  {{"price", "0.00"}, {"lectures_count", 1}, {"classes", lectures(301, 3103, 1)}}),
            block(3104, 301, "Archive", "الأرشيف", {{"price", "4"}, {"for_sale", 0}}),
            block(3105, 301, "Waves", "الموجات",
                  {{"price", "3"}, {"is_locked", 1}, {"lectures_count", 2}, {"classes", lectures(301, 3105, 2)}}),
            block(3106, 301, "Vectors", "المتجهات",
                  {{"is_purchased", 1},
                   {"lectures_count", 1},
                   {"classes", QJsonArray{lecture(31061, 301, 3106, "Lesson 1: adding vectors", "الدرس 1: جمع المتجهات",
                                                  "1.5", 1, 1, 0, 1)}}}),
        };
        // Services go through block as well, so they can hold lectures: 3202 gives 32021 and
        // 32022, and 3203 gives 32031. blocksLectureRow searches this list too, which is how those
        // ids open.
        const QJsonArray services{
            attendanceOption(0, 301, "7.5", 0),
            block(3201, 301, "Study plan", "خطة المذاكرة", {{"price", "0.00"}, {"for_sale", 0}}),
            block(3202, 301, "Revision sessions", "جلسات المراجعة",
                  {{"price", "5"},
                   {"price_after_discount", "4"},
                   {"discount_percentage", "20"},
                   {"classes", lectures(301, 3202, 2)}}),
            block(3203, 301, "Past papers", "نماذج سابقة",
                  {{"price", "3"}, {"for_sale", 0}, {"classes", lectures(301, 3203, 1)}}),
            attendanceOption(-1, 301, "12", 0),
        };
        const QJsonArray notes{note(3301, 301, "Summary of motion", "ملخص الحركة", "12.5", 0),
                               note(3302, 301, "Formula sheet", "ورقة القوانين", "0.00", 0),
                               note(3303, 301, "Solved problems", "مسائل محلولة", "4", 1)};
        // notes_total_price is a literal that has to follow the notes above: 12.5 + 0.00 + 4 =
        // 16.5, with the bought note counted in.
        return course(301, {{"cart_count", cartCount},
                            {"name", bi("Mathematics 1 for Engineers", "رياضيات ١ للمهندسين")},
                            {"sub_courses", subs},
                            {"services", services},
                            {"notes", notes},
                            {"notes_total_price", "16.5"},
                            {"notes_in_cart", 0},
                            {"notes_is_purchased", 0}});
    }
    // The lectures here keep is_purchased 0 although the course is bought. markedCourse spreads
    // the purchase of a course down to its sub-courses and lectures when the page is served.
    if (id == 302) {
        const QJsonArray subs{block(3401, 302, "Optics", "البصريات",
                                    {{"is_purchased", 1},
                                     {"has_attendance", 1},
                                     {"attendance_price", "5"},
                                     {"is_purchased_attendance", 0},
                                     {"in_cart_attendance", 0},
                                     {"lectures_count", 2},
                                     {"classes", lectures(302, 3401, 2)}})};
        const QJsonArray services{attendanceOption(0, 302, "7.5", 0), attendanceOption(-1, 302, "0.000", 0)};
        return course(302, {{"cart_count", cartCount},
                            {"name", bi("General Physics: Mechanics", "فيزياء عامة: الميكانيكا")},
                            {"price", "12.5"},
                            {"price_after_discount", "10"},
                            {"discount_percentage", "20"},
                            {"is_purchased", 1},
                            {"sub_courses", subs},
                            {"services", services},
                            {"notes", QJsonArray{note(3501, 302, "Optics notes", "مذكرة البصريات", "2", 0)}},
                            {"notes_total_price", "2"}});
    }
    return std::nullopt;
}

// 3101: attendance 12.5, for sale; 3102: no attendance price; 3106: attendance bought.
std::optional<QJsonObject> blocksSubCourse(int id, int cartCount)
{
    // Every block the two courses list has its page; the three above keep their attendance cases.
    QJsonObject listed;
    // The result is dereferenced without a test, so both ids in this list must be ones
    // blocksCourse answers. toArray returns an array of its own, which the loop keeps alive after
    // the temporary course is gone.
    for (int course : {301, 302})
        for (const QJsonValue &b : blocksCourse(course, cartCount)->value("sub_courses").toArray())
            if (b.toObject().value("id").toInt() == id)
                listed = b.toObject();
    // Blocks carry at least an id, so an empty object can only mean that no sub-course matched.
    // Service ids such as 3202 end here too, because just sub_courses is searched.
    if (listed.isEmpty())
        return std::nullopt;
    // These three ids get fixed values in place of the listed ones: 3102 costs "6" in its course
    // and "10" on its own page, and it has attendance here though its row says 0. The others, such
    // as 3103 or 3401, copy their row.
    const bool special = id == 3101 || id == 3102 || id == 3106;
    // The name is plain text for the three special pages and an en/ar pair for the rest, so a
    // reader of this page has to accept both forms.
    QJsonObject sub{{"id", id},
                    {"course_id", listed.value("course_id")},
                    {"name", id == 3101   ? QJsonValue("Kinematics")
                             : id == 3102 ? QJsonValue("Dynamics")
                             : id == 3106 ? QJsonValue("Vectors")
                                          : listed.value("name")},
                    {"price", special ? QJsonValue("10") : listed.value("price")},
                    {"for_sale", listed.value("for_sale")},
                    {"is_purchased", special ? QJsonValue(id == 3106 ? 1 : 0) : listed.value("is_purchased")},
                    {"has_attendance", special ? QJsonValue(1) : listed.value("has_attendance")},
                    {"is_purchased_attendance", id == 3106 ? 1 : 0},
                    {"in_cart_attendance", 0}};
    // special keeps the "2.5" listed for 3101 from being copied. For 3401 the listed "5" passes
    // through as text.
    if (!special && listed.contains("attendance_price"))
        sub.insert("attendance_price", listed.value("attendance_price"));
    // Sent as a JSON number, while the copied attendance prices are text.
    if (id == 3101)
        sub.insert("attendance_price", 12.5);
    // The lectures the course page lists under it.
    QJsonArray rows;
    // Cuts the lecture rows down to the four fields of this page; duration, featured and purchase
    // marks are dropped. A sub-course without lectures, such as 3104, gets an empty array.
    for (const QJsonValue &b :
         blocksCourse(listed.value("course_id").toInt(), cartCount)->value("sub_courses").toArray())
        if (b.toObject().value("id").toInt() == id)
            for (const QJsonValue &l : b.toObject().value("classes").toArray())
                rows.append(QJsonObject{{"id", l.toObject().value("id")},
                                        {"name", l.toObject().value("name")},
                                        {"in_cart", 0},
                                        {"price", l.toObject().value("price")}});
    // The outer in_cart is a placeholder 0. subCourseDetails overwrites it with the value of the
    // marked sub_course so that the two agree.
    return QJsonObject{
        {"cart_count", cartCount}, {"in_cart", 0}, {"is_favorite", 0}, {"sub_course", sub}, {"lectures", rows}};
}

// Finds a lecture by id under the sub-courses and services of both courses and returns its row as
// built, without the marks of the run. 32021, for example, turns up in the services of 301.
// nullopt tells the caller to go on with its other sources.
std::optional<QJsonObject> blocksLectureRow(int id)
{
    for (int course : {301, 302})
        for (const char *list : {"sub_courses", "services"})
            for (const QJsonValue &b : blocksCourse(course, 0)->value(QLatin1String(list)).toArray())
                for (const QJsonValue &l : b.toObject().value("classes").toArray())
                    if (l.toObject().value("id").toInt() == id)
                        return l.toObject();
    return std::nullopt;
}
} // namespace devserver
