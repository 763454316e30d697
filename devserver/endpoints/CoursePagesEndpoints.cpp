/*
 * Builds the fixed JSON records for three demo pages: a course, a sub-course and a lecture. Each
 * public function checks the id against the ones it knows, gives an empty optional for others and
 * otherwise assembles a fresh object, so nothing is kept between calls. The ids are tied by
 * arithmetic: lecture 50111 belongs to sub-course 5011 of course 501, and the pages agree only
 * while that scheme holds. The helpers in the unnamed namespace make the rows that a course record
 * nests, while the request supplies the picture addresses, the host of the note's address and the
 * language of the sub-course's names.
 */
#include "CoursePages.h"
#include "Pictures.h"

// The course pages' demo: 501 bought, plays its intro on arrival, a WhatsApp
// group; 502 has no intro; 503 is blocked; 504 is locked. Sub-courses
// 5011-5013 (the sub-course page's cases); lectures 50111 (bought, 1.500,
// two videos and a note whose address ends in "../x.pdf"), 50112 (bought,
// free), 50113 (not bought), 50311 (bought, blocked), 50411 (bought, locked).
namespace devserver {
namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// The three ids are passed separately and not checked against each other, so the caller keeps them
// in step, as in 50112 with course 501 and sub-course 5011. The price is text with its decimals,
// and bought goes out as the number 0 or 1.
QJsonObject lectureRow(int id, int course, int sub, const QJsonObject &n, const char *price, int bought)
{
    return {
        {"id", id},     {"name", n},     {"price", price},         {"duration", "00:40:00"}, {"notes_count", 1},
        {"in_cart", 0}, {"for_sale", 1}, {"is_purchased", bought}, {"course_id", course},    {"sub_course_id", sub}};
}

// Integer division drops the last two digits: 50311 / 100 is 503.
int courseOf(int lecture) { return lecture / 100; }

// Course 501 lists three lectures that cover the bought, free and not bought cases; another course
// gets a single bought one.
QJsonArray classesOf(int course)
{
    if (course == 501)
        return {lectureRow(50111, 501, 5011, name("Limits", "النهايات"), "1.500", 1),
                lectureRow(50112, 501, 5011, name("Welcome", "مرحبا"), "0.00", 1),
                lectureRow(50113, 501, 5011, name("Derivatives", "المشتقات"), "2.000", 0)};
    // The ids are derived from the course: 503 gives lecture 50311 in sub-course 5031.
    return {lectureRow(course * 100 + 11, course, course * 10 + 1, name("Vectors", "المتجهات"), "1.500", 1)};
}

// The count is taken from the array itself, so lectures_count and classes cannot disagree; an
// empty array gives 0. The lock and block flags are fixed at 0 here, since those cases are set on
// the course and on the lecture.
QJsonObject subCourseRow(int course, int id, const QJsonObject &n, int bought, int attendance, QJsonArray classes)
{
    return {{"id", id},
            {"course_id", course},
            {"name", n},
            {"price", "6.000"},
            {"for_sale", 1},
            {"is_purchased", bought},
            {"is_locked", 0},
            {"is_blocked", 0},
            {"has_attendance", attendance},
            {"attendance_price", 2.5},
            {"in_cart", 0},
            {"lectures_count", classes.size()},
            {"classes", classes}};
}
} // namespace

// Starts from the fields that all four courses share, then inserts the keys that depend on the id.
// Names and descriptions keep both languages, unlike the sub-course record, which passes its names
// through pick.
std::optional<QJsonObject> coursePagesCourse(const Request &r, int id)
{
    if (id < 501 || id > 504)
        return std::nullopt;
    // This one flag decides the purchase and favourite marks, the group link, the attendance of
    // the first sub-course, the second sub-course and the service.
    const bool bought = id == 501;
    // The two arg calls fill the placeholders in order, the lowest number first: for 503 the first
    // gives "Calculus 503 (MATH 10%2)" and the second, with 503 - 500 = 3, gives "MATH 103".
    QJsonObject c{{"id", id},
                  {"name", name(QStringLiteral("Calculus %1 (MATH 10%2)").arg(id).arg(id - 500),
                                QStringLiteral("التفاضل %1 (رياضيات 10%2)").arg(id).arg(id - 500))},
                  {"description", name("Limits, derivatives and their uses.\r\nWith weekly exercises.",
                                       "النهايات والمشتقات واستخداماتها.\r\nمع تمارين أسبوعية.")},
                  {"price", "12.000"},
                  {"price_after_discount", "12.000"},
                  {"discount_percentage", "0"},
                  {"is_purchased", bought ? 1 : 0},
                  {"for_sale", 1},
                  {"in_cart", 0},
                  {"is_favorite", bought ? 1 : 0},
                  {"is_blocked", id == 503 ? 1 : 0},
                  {"is_locked", id == 504 ? 1 : 0},
                  {"notes_total_price", "2.000"},
                  {"cart_count", 0},
                  {"teacher_id", 7},
                  {"teacher_first_name", "Huda"},
                  {"teacher_last_name", "Nasser"},
                  {"subscribers_count", 48},
                  {"terms_count", 1},
                  {"duration", "06:00:00"},
                  {"show_copyright_js", "document.title = 'intro';"},
                  {"thumbnail", pictureUrl(r, QStringLiteral("course"), id)},
                  {"notes", QJsonArray()},
                  {"media", QJsonArray()}};
    // Course 502 has no intro_video key at all, rather than an empty one, and auto_intro likewise
    // exists only for 501.
    if (id != 502) {
        c.insert("intro_video", QStringLiteral("https://player.example.invalid/intro/%1").arg(id));
        if (id == 501)
            c.insert("auto_intro", 1);
    }
    if (bought)
        c.insert("whatsapp_link", "https://chat.example.invalid/group/501");
    // The first sub-course takes the number id * 10 + 1, so 504 gets 5041, the same number that
    // classesOf puts in its lecture rows.
    QJsonArray subs{subCourseRow(id, id * 10 + 1, name("Chapter 1: Limits", "الفصل 1: النهايات"), bought ? 1 : 0,
                                 bought ? 1 : 0, classesOf(id))};
    // Only 501 gets a second sub-course, 5012: not bought, without attendance and with an empty
    // class list.
    if (bought)
        subs.append(subCourseRow(id, id * 10 + 2, name("Chapter 2", "الفصل 2"), 0, 0, {}));
    c.insert("sub_courses", subs);
    // Both branches are arrays, so services is present for each course and is merely empty when
    // the course is not bought.
    c.insert("services", bought ? QJsonArray{QJsonObject{{"id", 0},
                                                         {"course_id", id},
                                                         {"name", name("Attendance", "الحضور")},
                                                         {"price", "7.500"},
                                                         {"for_sale", 1},
                                                         {"is_purchased", 0},
                                                         {"classes", QJsonArray()}}}
                                : QJsonArray());
    return c;
}

std::optional<QJsonObject> coursePagesSubCourse(const Request &r, int id)
{
    // 5011 bought with attendance; 5012 not bought, empty, no attendance; 5013 not bought, empty, attendance.
    if (id < 5011 || id > 5013)
        return std::nullopt;
    // The course is fixed at 501 because 5011 to 5013 all belong to it. The price is text while
    // attendance_price is a number, as in subCourseRow.
    const QJsonObject sub{{"id", id},
                          {"course_id", 501},
                          {"name", pick(r, id == 5011   ? name("Chapter 1: Limits", "الفصل 1: النهايات")
                                           : id == 5012 ? name("Chapter 2", "الفصل 2")
                                                        : name("Chapter 3", "الفصل 3"))},
                          {"course_name", pick(r, name("Calculus (MATH 101)", "التفاضل (MATH 101)"))},
                          {"is_purchased", id == 5011 ? 1 : 0},
                          {"has_attendance", id == 5012 ? 0 : 1},
                          {"is_purchased_attendance", 0},
                          {"in_cart_attendance", 0},
                          {"for_sale", 1},
                          {"price", "6.000"},
                          {"attendance_price", 2.5}};
    // For 5011 the loop gives 50111, 50112 and 50113, the ids that coursePagesLecture accepts, so
    // each row leads to a record. The other two sub-courses send an empty array, not a missing
    // key.
    QJsonArray lectures;
    if (id == 5011)
        for (int l = 1; l <= 3; ++l)
            lectures.append(
                QJsonObject{{"id", 50110 + l}, {"name", QStringLiteral("Lecture %1").arg(l)}, {"in_cart", 0}});
    return QJsonObject{
        {"cart_count", 0}, {"in_cart", 0}, {"is_favorite", 0}, {"sub_course", sub}, {"lectures", lectures}};
}

std::optional<QJsonObject> coursePagesLecture(const Request &r, int id)
{
    // The ids are listed one by one because they are not a continuous range; a new demo lecture
    // has to be added here as well as to the rows that link to it.
    if (id != 50111 && id != 50112 && id != 50113 && id != 50311 && id != 50411)
        return std::nullopt;
    const int course = courseOf(id);
    // 50113 is the only lecture not bought, and its videos and note carry the same mark.
    const bool bought = id != 50113;
    // Video ids add one digit to the lecture's: 50111 gives 501111, watched to 100, and 501112,
    // not watched. The note below also uses id * 10 + 1, so an id is unique only within its own
    // list.
    QJsonArray videos;
    for (int v = 1; v <= 2; ++v)
        videos.append(QJsonObject{{"id", id * 10 + v},
                                  {"name", name(QStringLiteral("Part %1").arg(v), QStringLiteral("الجزء %1").arg(v))},
                                  {"duration", "00:20:00"},
                                  {"is_purchased", bought ? 1 : 0},
                                  {"watch_percentage", v == 1 ? 100 : 0},
                                  {"current_duration", "00:00:00"},
                                  {"vimeo_uri", QStringLiteral("/videos/%1").arg(id * 10 + v)},
                                  {"url", QStringLiteral("https://player.example.invalid/video/%1").arg(id * 10 + v)},
                                  {"thumbnail", pictureUrl(r, QStringLiteral("course"), id * 10 + v)}});
    // The address climbs out of its folder: the download names the file after the note's id.
    const QJsonArray notes{QJsonObject{{"id", id * 10 + 1},
                                       {"name", name("Summary sheet", "ورقة الملخص")},
                                       {"url", QStringLiteral("http://%1/public/api/files/../x.pdf").arg(r.host)},
                                       {"is_purchased", bought ? 1 : 0},
                                       {"is_watched", 0},
                                       {"can_share", 0}}};
    // Each lecture is placed in the first sub-course of its course, so 50411 reports course 504
    // and sub-course 5041. Blocked and locked are separate flags, each set for one lecture that is
    // also bought.
    return QJsonObject{
        {"cart_count", 0},
        {"lecture",
         QJsonObject{{"id", id},
                     {"course_id", course},
                     {"sub_course_id", course * 10 + 1},
                     {"name", name(QStringLiteral("Limits %1").arg(id), QStringLiteral("النهايات %1").arg(id))},
                     {"description", name("<p>Limits from both sides.</p>", "<p>النهايات من الجهتين.</p>")},
                     {"price", id == 50112 ? "0.00" : "1.500"},
                     {"in_cart", 0},
                     {"is_favorite", id == 50111 ? 2 : 0},
                     {"is_blocked", id == 50311 ? 1 : 0},
                     {"is_locked", id == 50411 ? 1 : 0},
                     {"is_purchased", bought ? 1 : 0}}},
        {"videos", videos},
        {"notes", notes},
        {"quizzes", QJsonArray()},
        {"others", QJsonArray()}};
}

} // namespace devserver
