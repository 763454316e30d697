/*
 * Answers the requests for courses, lectures, comments, watch reports and lists with JSON built
 * anew for each request. The course, sub-course and lecture handlers try their sources in a fixed
 * order, the price bar demo, the course pages, the contents demo, then the feed courses and the
 * generated catalogue, and the first that knows the id answers. Ids of the generated rows encode
 * their parents, so a page is computed from the id without a table. What changes during a run, the
 * cart and the purchases, is asked of run and laid over the built JSON by marked, markedCourse and
 * lectureBought.
 */
#include "DevServer.h"
#include "CoursePages.h"
#include "Pictures.h"
#include "RunState.h"

#include <QDateTime>

// Course viewing: course, sub-course and lecture details, comments, watch
// reports, and the paged course and package lists. The demo catalogue is made
// here: 60 courses and 40 packages, every course with the same shape.
namespace devserver {
// The course contents demo (CourseBlocksEndpoints.cpp).
std::optional<QJsonObject> blocksCourse(int id, int cartCount);
// These declarations repeat the definitions by hand, so a changed parameter list has to be changed
// in both places; otherwise the calls compile and the link fails.
std::optional<QJsonObject> blocksSubCourse(int id, int cartCount);
std::optional<QJsonObject> blocksLectureRow(int id);

namespace {
// Bounds the ids that course, subCourseDetails and lecture accept, ends the paged list and is sent
// as total_courses. Above 200 the catalogue would run into the demo ids, which are tried first and
// would hide its courses.
constexpr int kCourses = 60;
constexpr int kPackages = 40;

QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Shared by the list, the course page and the course_name of a chapter, so a catalogue course
// reads the same in all three.
QJsonObject courseName(int id)
{
    return name(QStringLiteral("Course %1 (Physics)").arg(id), QStringLiteral("الدورة %1 (فيزياء)").arg(id));
}

// Lecture ids: course * 100 + sub-course position * 10 + lecture position (1-based).
int lectureId(int course, int sub, int lecture) { return course * 100 + sub * 10 + lecture; }
// Chapter 2 of course 12 is 122 and its first lecture 1221. The handlers undo this by division,
// 122 / 10 = 12 and 1221 / 100 = 12, so a position must stay a single digit from 1 to 9.
int subCourseId(int course, int sub) { return course * 10 + sub; }

// Used for chapters 1 and 2 and, with position 5, for the Revision service. Course 12 and position
// 5 give lectures 1251 and 1252 with sub_course_id 125.
QJsonArray classes(int course, int sub)
{
    QJsonArray out;
    for (int l = 1; l <= 2; ++l)
        out.append(
            QJsonObject{{"id", lectureId(course, sub, l)},
                        {"name", name(QStringLiteral("Lecture %1").arg(l), QStringLiteral("المحاضرة %1").arg(l))},
                        {"price", "1.500"},
                        {"duration", "00:45:00"},
                        {"notes_count", 1},
                        {"in_cart", 0},
                        {"for_sale", 1},
                        {"is_purchased", 0},
                        {"course_id", course},
                        {"sub_course_id", subCourseId(course, sub)}});
    return out;
}

// lectures_count is fixed at 2 to match the loop in classes. The price "5.000" and attendance
// price "2.000" are written again in subCourseDetails, so a change here needs the same change
// there.
QJsonObject subCourse(int course, int sub)
{
    return {{"id", subCourseId(course, sub)},
            {"course_id", course},
            {"name", name(QStringLiteral("Chapter %1").arg(sub), QStringLiteral("الفصل %1").arg(sub))},
            {"price", "5.000"},
            {"for_sale", 1},
            {"is_purchased", 0},
            {"is_locked", 0},
            {"is_blocked", 0},
            {"has_attendance", 1},
            {"attendance_price", "2.000"},
            {"in_cart", 0},
            {"lectures_count", 2},
            {"classes", classes(course, sub)}};
}

// Services: a sub-course sold as a service, the attendance option (0), another
// service and the golden attendance option (-1).
QJsonArray services(int course)
{
    // Takes the course from the enclosing call so that every row carries its course_id. classes
    // starts as an empty array, which keeps the key present on services without lectures.
    auto service = [course](int id, const QJsonObject &n, const char *price) {
        return QJsonObject{{"id", id},      {"course_id", course}, {"name", n},    {"price", price},
                           {"for_sale", 1}, {"is_purchased", 0},   {"in_cart", 0}, {"classes", QJsonArray()}};
    };
    // The 5 is both the id of the service and the position used for its lectures. lecture accepts
    // position 5 for the feed courses because of this row.
    QJsonObject extra = service(5, name("Revision", "مراجعة"), "3.000");
    extra.insert("classes", classes(course, 5));
    // These ids are the same in every course, so a service is told apart by its course_id as well
    // as its id.
    return {extra, service(0, name("Attendance", "الحضور"), "7.500"),
            service(7, name("Exam pack", "حزمة الامتحان"), "2.000"),
            service(-1, name("Golden attendance", "الحضور الذهبي"), "12.000")};
}

// Ids count from 0 while the names count from 1: course 12 gives 120 to 122, named 1 to 3. Note
// 121 has the same number as chapter 121, so an id means something only together with its kind.
// The first note is the bought one.
QJsonArray notes(int course)
{
    QJsonArray out;
    for (int n = 0; n < 3; ++n)
        out.append(QJsonObject{
            {"id", course * 10 + n},
            {"course_id", course},
            {"name", name(QStringLiteral("Printed note %1").arg(n + 1), QStringLiteral("مذكرة مطبوعة %1").arg(n + 1))},
            {"price", "1.000"},
            {"is_purchased", n == 0 ? 1 : 0},
            {"in_cart", 0}});
    return out;
}

// The badge the course pages send: the asker's cart of this run.
int cartCount(DevServer &s, const Request &r) { return run::cartCount(s, r); }

// A course of the home feed (data/home.json) that no demo above serves: 303, 304.
std::optional<QJsonObject> feedCourse(DevServer &s, int id)
{
    // The ids are checked before the data file is read, so most requests skip that step. A new
    // course in home.json gets a page only once its id is added here.
    if (id != 303 && id != 304)
        return std::nullopt;
    // Qt turns a missing or wrongly typed value into an empty object or array, so a file without
    // this list leads to nullopt and not to an error.
    for (const QJsonValue &v :
         s.data(QStringLiteral("home.json")).toObject().value("home").toObject().value("courses").toArray())
        if (v.toObject().value("id").toInt() == id)
            return v.toObject();
    return std::nullopt;
}

// The marks this run changes: in the cart, bought.
QJsonObject marked(DevServer &s, const Request &r, QJsonObject o, const QString &type)
{
    // The key joins type and id, as in "SubCourse:3101". The type is needed because ids of
    // different kinds can share a number, and its spelling has to match the keys that run holds.
    const QString k = type + QLatin1Char(':') + QString::number(o.value("id").toInteger());
    o.insert("in_cart", run::cartKeys(s, run::owner(r)).contains(k) ? 1 : 0);
    // in_cart is set both ways, but a purchase is only ever added: a row that the demo data
    // already marks as bought stays bought when this run knows nothing of it.
    if (run::isBought(s, r, k))
        o.insert("is_purchased", 1);
    return o;
}

// Lays the state of the run over a built course page, from the course down to its lectures.
// Services and notes pass through unchanged.
QJsonObject markedCourse(DevServer &s, const Request &r, QJsonObject c)
{
    c = marked(s, r, c, QStringLiteral("Course"));
    c.insert("cart_count", cartCount(s, r));
    // Read after marked, so it is true for a course bought in the data, such as 302, as well as
    // for one bought in this run. Taken earlier, it would miss the second case.
    const bool bought = c.value("is_purchased").toInt() == 1;
    QJsonArray subs = c.value("sub_courses").toArray();
    // at and toObject hand out copies, so a changed row must be stored back at each level: the
    // lecture in rows, rows in the sub-course, the sub-course in subs and subs in the course.
    // Leave one out and the marks below it are lost.
    for (qsizetype i = 0; i < subs.size(); ++i) {
        QJsonObject b = marked(s, r, subs.at(i).toObject(), QStringLiteral("SubCourse"));
        if (bought)
            b.insert("is_purchased", 1);
        QJsonArray rows = b.value("classes").toArray();
        for (qsizetype k = 0; k < rows.size(); ++k) {
            QJsonObject l = marked(s, r, rows.at(k).toObject(), QStringLiteral("ClassCourse"));
            if (bought)
                l.insert("is_purchased", 1);
            rows[k] = l;
        }
        b.insert("classes", rows);
        subs[i] = b;
    }
    c.insert("sub_courses", subs);
    return c;
}

// Bought in this run: the course, or the sub-course or the lecture itself.
bool lectureBought(DevServer &s, const Request &r, qint64 course, qint64 sub, qint64 lecture)
{
    // Any one of the three is enough. Lecture 31011 is open with "Course:301", with
    // "SubCourse:3101" or with "ClassCourse:31011".
    return run::isBought(s, r, QStringLiteral("Course:%1").arg(course))
           || run::isBought(s, r, QStringLiteral("SubCourse:%1").arg(sub))
           || run::isBought(s, r, QStringLiteral("ClassCourse:%1").arg(lecture));
}

// A lecture of the feed's courses: two videos that play the stand-in's demo
// clip, a real PDF note and a quiz; bought when its row or this run says so.
QJsonObject feedLecture(DevServer &s, const Request &r, int id, qint64 course, qint64 sub, const QJsonObject &title,
                        bool bought)
{
    // One bought flag covers the lecture, both videos and the note, so a page is either fully open
    // or fully closed. Lecture 30311 gets videos 303111 and 303112.
    QJsonArray videos;
    for (int v = 1; v <= 2; ++v)
        videos.append(QJsonObject{{"id", id * 10 + v},
                                  {"name", name(QStringLiteral("Part %1").arg(v), QStringLiteral("الجزء %1").arg(v))},
                                  {"duration", "00:00:04"},
                                  {"is_purchased", bought ? 1 : 0},
                                  {"watch_percentage", 0},
                                  {"current_duration", "00:00:00"},
                                  {"vimeo_uri", QStringLiteral("/videos/%1").arg(id * 10 + v)},
                                  {"url", s.restRoot(r) + QStringLiteral("host/video/%1").arg(id * 10 + v)},
                                  {"thumbnail", pictureUrl(r, QStringLiteral("course"), id * 10 + v)}});
    // The note takes the same number as the first video, so these ids are unique within their list
    // and not across lists. The path is appended without a slash, so restRoot has to end in one;
    // the video url above depends on this too.
    const QJsonArray notes{QJsonObject{{"id", id * 10 + 1},
                                       {"name", name("Lecture summary", "ملخص المحاضرة")},
                                       {"url", s.restRoot(r) + QStringLiteral("files/note.pdf")},
                                       {"is_purchased", bought ? 1 : 0},
                                       {"is_watched", 0},
                                       {"can_share", 0}}};
    // in_cart looks for the lecture's own key, so it answers for the lecture being in the cart by
    // itself.
    return QJsonObject{
        {"cart_count", cartCount(s, r)},
        {"lecture",
         QJsonObject{
             {"id", id},
             {"course_id", course},
             {"sub_course_id", sub},
             {"name", title},
             {"description", name("<p>What this lecture covers, with a worked example.</p>",
                                  "<p>ما تغطيه المحاضرة، مع مثال محلول.</p>")},
             {"price", "1.500"},
             {"in_cart", run::cartKeys(s, run::owner(r)).contains(QStringLiteral("ClassCourse:%1").arg(id)) ? 1 : 0},
             {"is_favorite", 0},
             {"is_purchased", bought ? 1 : 0}}},
        {"videos", videos},
        {"notes", notes},
        {"quizzes", QJsonArray()},
        {"others", QJsonArray()}};
}

// ---- Price bar demo: courses 201-209, sub-courses 2101-2102, lectures 2201-2202 ----
// 201 plain then golden attendance and a service, 10 -> 8 (20 %); 202 golden first;
// 203 a single plain option; 204 services only (one not for sale); 205 free;
// 206 not for sale; 207 for_sale 2; 208 no add-ons, discounted; 209 of another
// university (see CartEndpoints).
QJsonObject barAddOn(qint64 id, qint64 course, const QString &en, const QString &ar, const char *price, int forSale = 1)
{
    // for_sale is 1 unless the caller says otherwise. The row has no is_purchased or in_cart key,
    // unlike the rows made in services.
    return {{"id", id},       {"course_id", course}, {"name", name(en, ar)}, {"description", name("", "")},
            {"price", price}, {"for_sale", forSale}};
}

std::optional<QJsonObject> barCourse(int id, int cartCount)
{
    // Ids outside the range give nullopt, and course goes on to its next source.
    if (id < 201 || id > 209)
        return std::nullopt;
    const QJsonObject plain = barAddOn(0, id, "Attendance", "حضور", "2.000");
    const QJsonObject golden = barAddOn(-1, id, "Golden attendance", "حضور ذهبي", "5.000");
    // Built from the course id so that it differs between courses: 201 gives 2011. For 204 the
    // second service adds 2 and gives 2042.
    const QJsonObject service = barAddOn(id * 10 + 1, id, "Revision session", "جلسة مراجعة", "3.000");
    QJsonArray addOns;
    // The order in each list is the order sent. Ids without a case, 205 to 209, keep the empty
    // array, so the key is there even when nothing is offered.
    switch (id) {
    case 201: addOns = {plain, golden, service}; break;
    case 202: addOns = {golden, plain, service}; break;
    case 203: addOns = {plain}; break;
    case 204: addOns = {service, barAddOn(id * 10 + 2, id, "Printed summary", "ملخص مطبوع", "1.500", 0)}; break;
    default: break;
    }
    // These three go from 10 to 8, which is 20 % off. The other ids still send the percentage, as
    // "0", so a reader can't take the presence of the key for a discount.
    const bool discounted = id == 201 || id == 202 || id == 208;
    QJsonObject c{{"id", id},
                  {"name", name(QStringLiteral("Mechanics %1").arg(id), QStringLiteral("الميكانيكا %1").arg(id))},
                  {"description", name("", "")},
                  {"price", id == 205 ? "0.00" : "10"},
                  {"price_after_discount", discounted ? "8" : "10"},
                  {"discount_percentage", discounted ? "20" : "0"},
                  {"is_purchased", 0},
                  {"for_sale", id == 206   ? 0
                               : id == 207 ? 2
                                           : 1},
                  {"in_cart", 0},
                  {"is_favorite", 0},
                  {"cart_count", cartCount},
                  {"teacher_id", 7},
                  {"show_copyright_js", ""},
                  {"add_ons", addOns},
                  {"sub_courses", QJsonArray()},
                  {"services", QJsonArray()},
                  {"notes", QJsonArray()},
                  {"media", QJsonArray()}};
    return c;
}

// 2101 offers attendance (2.000), 2102 does not; both belong to course 201.
std::optional<QJsonObject> barSubCourse(int id, int cartCount)
{
    // The price goes from 4 to 3, 25 % off. Both pages send attendance_price, as a number, so
    // has_attendance is what tells 2101 from 2102. The name is plain text here and not an en/ar
    // pair.
    if (id != 2101 && id != 2102)
        return std::nullopt;
    return QJsonObject{{"cart_count", cartCount},
                       {"in_cart", 0},
                       {"is_favorite", 0},
                       {"sub_course", QJsonObject{{"id", id},
                                                  {"course_id", 201},
                                                  {"name", id == 2101 ? "Kinematics" : "Dynamics"},
                                                  {"price", "4"},
                                                  {"price_after_discount", "3"},
                                                  {"discount_percentage", "25"},
                                                  {"is_purchased", 0},
                                                  {"has_attendance", id == 2101 ? 1 : 0},
                                                  {"attendance_price", 2.0},
                                                  {"for_sale", 1}}},
                       {"lectures", QJsonArray()}};
}

// 2201 costs 1.500, 2202 is free.
std::optional<QJsonObject> barLecture(int id, int cartCount)
{
    // 2201 would also split into course 22 of the catalogue (2201 / 100 = 22), so lecture has to
    // ask this function before it takes the id apart.
    if (id != 2201 && id != 2202)
        return std::nullopt;
    return QJsonObject{{"cart_count", cartCount},
                       {"lecture", QJsonObject{{"id", id},
                                               {"course_id", 201},
                                               {"name", name(QStringLiteral("Velocity %1").arg(id),
                                                             QStringLiteral("السرعة %1").arg(id))},
                                               {"price", id == 2201 ? "1.500" : "0.00"},
                                               {"for_sale", 1},
                                               {"is_purchased", 0},
                                               {"in_cart", 0}}},
                       {"videos", QJsonArray()},
                       {"notes", QJsonArray()},
                       {"quizzes", QJsonArray()},
                       {"others", QJsonArray()}};
}
// ---- end of the price bar demo ----

Reply course(DevServer &s, const Request &r)
{
    // Text that isn't a number becomes 0, which lies outside 201 to 209 and outside the catalogue.
    const int id = r.param("id").toInt();
    // The price bar page goes out as built: its cart_count follows the run, while its in_cart and
    // is_purchased stay at 0.
    if (auto demo = barCourse(id, cartCount(s, r)))
        return ok(*demo);
    if (auto page = coursePagesCourse(r, id))
        return ok(*page);
    if (auto demo = blocksCourse(id, cartCount(s, r)))
        return ok(markedCourse(s, r, *demo));
    // Kept because it is needed twice: it lets 303 and 304 past the range check, and later its
    // fields replace those of the generated page.
    const auto feed = feedCourse(s, id);
    if ((id < 1 || id > kCourses) && !feed)
        return fail(pick(r, name("Course not found", "الدورة غير موجودة")));
    // Odd ids are bought, so course 7 sends is_purchased 1 and course 8 sends 0. notes_total_price
    // is the three notes at "1.000", and 20 less 10 % is the 18 shown.
    QJsonObject c{{"id", id},
                  {"name", courseName(id)},
                  {"description",
                   name("A course of the demo catalogue.\r\nTwo chapters.", "دورة من الكتالوج التجريبي.\r\nفصلان.")},
                  {"price", "20.000"},
                  {"price_after_discount", "18.000"},
                  {"discount_percentage", "10"},
                  {"is_purchased", id % 2},
                  {"for_sale", 1},
                  {"in_cart", 0},
                  {"is_favorite", 0},
                  {"notes_total_price", "3.000"},
                  {"notes_in_cart", 0},
                  {"notes_is_purchased", 0},
                  {"cart_count", cartCount(s, r)},
                  {"teacher_id", 7},
                  {"teacher_first_name", "Huda"},
                  {"teacher_last_name", "Nasser"},
                  {"subscribers_count", 120},
                  {"terms_count", 2},
                  {"duration", "12:30:00"},
                  {"show_copyright_js", "document.title = 'demo';"},
                  {"sub_courses", QJsonArray{subCourse(id, 1), subCourse(id, 2)}},
                  {"services", services(id)},
                  {"notes", notes(id)},
                  {"media", QJsonArray{QJsonObject{{"url", pictureUrl(r, QStringLiteral("course"), id)}}}}};
    // Catalogue courses leave here without the marks of the run, so for them just cart_count
    // changes as the cart fills.
    if (!feed)
        return ok(c);
    // is_purchased has to be in this list: 303 is odd, so the generated value would show it as
    // bought whatever the feed says. A field the feed lacks arrives as an undefined value, and
    // inserting that removes the key from the page.
    for (const char *field : {"name", "price", "price_after_discount", "discount_percentage", "teacher_id",
                              "teacher_first_name", "teacher_last_name", "is_purchased"})
        c.insert(QLatin1String(field), feed->value(QLatin1String(field)));
    c.insert("description", name("Lectures with worked examples, notes and a quiz for every chapter.",
                                 "محاضرات مع أمثلة محلولة ومذكرات واختبار لكل فصل."));
    c.insert("show_copyright_js", "");
    // Marked last, once the feed's own is_purchased is in place, so that a purchase recorded there
    // also reaches the chapters and lectures.
    return ok(markedCourse(s, r, c));
}

// Tries its sources in the same order as course, then takes the id apart for the feed courses and
// the catalogue. The lectures carry ids that lecture can open.
Reply subCourseDetails(DevServer &s, const Request &r)
{
    const int id = r.param("id").toInt();
    if (auto demo = barSubCourse(id, cartCount(s, r)))
        return ok(*demo);
    if (auto page = coursePagesSubCourse(r, id))
        return ok(*page);
    if (auto demo = blocksSubCourse(id, cartCount(s, r))) {
        QJsonObject d = *demo;
        QJsonObject sub = marked(s, r, d.value("sub_course").toObject(), QStringLiteral("SubCourse"));
        // A purchase of the parent course opens the sub-course too: with "Course:301" bought, 3103
        // is sent as bought even though its own key is absent.
        if (run::isBought(s, r, QStringLiteral("Course:%1").arg(sub.value("course_id").toInteger())))
            sub.insert("is_purchased", 1);
        d.insert("sub_course", sub);
        // The page states in_cart twice. Copying it from the marked object keeps the outer value
        // equal to the inner one.
        d.insert("in_cart", sub.value("in_cart"));
        return ok(d);
    }
    // 122 gives course 12 and chapter 2; 3031 gives course 303 and chapter 1.
    const int course = id / 10;
    const int sub = id % 10;
    // A course outside the catalogue passes only when the feed knows it. Chapters are limited to
    // the two that a course page lists, so a last digit of 0 or above 2 is refused.
    if (((course < 1 || course > kCourses) && !feedCourse(s, course)) || sub < 1 || sub > 2)
        return fail(pick(r, name("Chapter not found", "الفصل غير موجود")));
    QJsonArray lectures;
    for (int l = 1; l <= 2; ++l)
        lectures.append(QJsonObject{
            {"id", lectureId(course, sub, l)},
            {"name", pick(r, name(QStringLiteral("Lecture %1").arg(l), QStringLiteral("المحاضرة %1").arg(l)))},
            {"in_cart", 0},
            {"price", "1.500"}});
    // Needed for course_name: a feed course is called by its name in the feed and not by the
    // generated "Course 303 (Physics)".
    const auto feed = feedCourse(s, course);
    // Buying the course or this chapter is enough. Both are asked of the run, so a catalogue
    // chapter is sent as unbought until then, also under an odd course id.
    const bool bought = run::isBought(s, r, QStringLiteral("Course:%1").arg(course))
                        || run::isBought(s, r, QStringLiteral("SubCourse:%1").arg(id));
    return ok(QJsonObject{
        {"cart_count", cartCount(s, r)},
        {"in_cart", run::cartKeys(s, run::owner(r)).contains(QStringLiteral("SubCourse:%1").arg(id)) ? 1 : 0},
        {"is_favorite", 0},
        {"sub_course",
         QJsonObject{
             {"id", id},
             {"course_id", course},
             {"name", pick(r, name(QStringLiteral("Chapter %1").arg(sub), QStringLiteral("الفصل %1").arg(sub)))},
             {"course_name", pick(r, feed ? feed->value("name") : QJsonValue(courseName(course)))},
             {"price", "5.000"},
             {"is_purchased", bought ? 1 : 0},
             {"has_attendance", 1},
             {"is_purchased_attendance", 0},
             {"in_cart_attendance", 0},
             {"for_sale", 1},
             {"attendance_price", "2.000"}}},
        {"lectures", lectures}});
}

// fresh switches between an untouched quiz, 0 of 5 answered with mark 0, and a finished one, 5 of
// 5 with mark 80. The id comes from the lecture: 1221 gives 12211.
QJsonArray quizzes(int lecture, bool fresh)
{
    return {QJsonObject{{"id", lecture * 10 + 1},
                        {"name", name("Quick check", "اختبار سريع")},
                        {"total_questions", 5},
                        {"answered_questions", fresh ? 5 : 0},
                        {"mark", fresh ? 80.0 : 0.0}}};
}

// The order of the sources matters, because the last steps read meaning into the digits of any id
// that gets that far.
Reply lecture(DevServer &s, const Request &r)
{
    const int id = r.param("id").toInt();
    if (auto demo = barLecture(id, cartCount(s, r)))
        return ok(*demo);
    if (auto page = coursePagesLecture(r, id))
        return ok(*page);
    if (auto row = blocksLectureRow(id)) {
        // Parents are taken from the row because these ids follow another scheme: 31011 / 100
        // would give 310, while the lecture belongs to course 301 and sub-course 3101.
        const qint64 course = row->value("course_id").toInteger();
        const qint64 sub = row->value("sub_course_id").toInteger();
        // Course 302 is bought; a row may be bought alone.
        const bool bought =
            course == 302 || row->value("is_purchased").toInt() == 1 || lectureBought(s, r, course, sub, id);
        return ok(feedLecture(s, r, id, course, sub, row->value("name").toObject(), bought));
    }
    // 1221 splits into course 12, position 2 and, by its last digit, lecture 1.
    const int course = id / 100;
    const int sub = (id / 10) % 10;
    // Accepts exactly the positions that classes is called with, 1 and 2 for the chapters and 5
    // for Revision, and its two lectures. 30351 is the first Revision lecture of 303; 30331 fails
    // here and then ends as not found, since 303 is above 60.
    if (feedCourse(s, course) && (sub == 1 || sub == 2 || sub == 5) && id % 10 >= 1 && id % 10 <= 2)
        return ok(
            feedLecture(s, r, id, course, subCourseId(course, sub),
                        name(QStringLiteral("Lecture %1").arg(id % 10), QStringLiteral("المحاضرة %1").arg(id % 10)),
                        lectureBought(s, r, course, subCourseId(course, sub), id)));
    if (course < 1 || course > kCourses)
        return fail(pick(r, name("Lecture not found", "المحاضرة غير موجودة")));
    // Affects the quiz numbers alone. Videos, notes and the rest are sent in full either way.
    const bool quizzOnly = r.query.queryItemValue("quizz") == QLatin1String("1");
    QJsonArray videos;
    // The three videos differ on purpose of the demo: the first is bought and has addresses, the
    // second is bought without them, the third has addresses but isn't bought.
    for (int v = 1; v <= 3; ++v) {
        QJsonObject video{{"id", id * 10 + v},
                          {"name", name(QStringLiteral("Part %1").arg(v), QStringLiteral("الجزء %1").arg(v))},
                          {"duration", "00:15:00"},
                          {"is_purchased", v == 3 ? 0 : 1},
                          {"watch_percentage", 0},
                          {"current_duration", "00:00:00"},
                          {"thumbnail", pictureUrl(r, QStringLiteral("course"), id * 10 + v)}};
        // For the second video both keys are absent, not empty, so a reader has to test for their
        // presence.
        if (v != 2) {
            video.insert("vimeo_uri", QStringLiteral("/videos/%1").arg(id * 10 + v));
            video.insert("url", QStringLiteral("https://player.example.invalid/video/%1").arg(id * 10 + v));
        }
        videos.append(video);
    }
    QJsonArray notes;
    for (int n = 1; n <= 2; ++n)
        notes.append(QJsonObject{{"id", id * 10 + n},
                                 {"name", name(QStringLiteral("Note %1").arg(n), QStringLiteral("ملاحظة %1").arg(n))},
                                 {"url", "https://example.invalid/note.pdf"},
                                 {"is_purchased", 1},
                                 {"is_watched", 0},
                                 {"can_share", 0}});
    const QJsonArray others{QJsonObject{{"id", id * 10 + 1},
                                        {"name", name("Worksheet", "ورقة عمل")},
                                        {"url", "https://example.invalid/sheet.docx"},
                                        {"is_purchased", 1},
                                        {"is_watched", 0}}};
    // The lecture is bought in every catalogue page although its third video isn't, so the two
    // flags have to be read separately. The comment key is found here and not in the pages of
    // feedLecture or barLecture.
    return ok(QJsonObject{
        {"cart_count", cartCount(s, r)},
        {"lecture",
         QJsonObject{{"id", id},
                     {"course_id", course},
                     {"sub_course_id", subCourseId(course, sub)},
                     {"name", name(QStringLiteral("Lecture %1").arg(id), QStringLiteral("المحاضرة %1").arg(id))},
                     {"description", name("<p>What this lecture covers.</p>", "<p>ما تغطيه المحاضرة.</p>")},
                     {"price", "1.500"},
                     {"in_cart", 0},
                     {"is_purchased", 1}}},
        {"videos", videos},
        {"notes", notes},
        {"quizzes", quizzes(id, quizzOnly)},
        {"others", others},
        {"comment", QJsonObject{{"id", 1}, {"message", pick(r, name("Welcome to the lecture", "مرحبا بكم"))}}}});
}

// Sends two threads, each an array with a question followed by its answer. Stepping by two per
// thread keeps the ids apart: lecture 1221 gets 12210 and 12211, then 12212 and 12213.
Reply comments(DevServer &, const Request &r)
{
    const int id = r.param("id").toInt();
    QJsonArray threads;
    for (int t = 0; t < 2; ++t)
        threads.append(QJsonArray{
            QJsonObject{{"id", id * 10 + t * 2}, {"message", pick(r, name("A question", "سؤال"))}, {"type", "student"}},
            QJsonObject{
                {"id", id * 10 + t * 2 + 1}, {"message", pick(r, name("The answer", "الجواب"))}, {"type", "teacher"}}});
    return ok(threads);
}

// Nothing is stored, so the next lecture page starts at 0 again. completed has to be the number 1:
// a JSON true reads as 0 here and gives 40. vimeo_duration is echoed if it is text, and a number
// comes back as an empty string.
Reply watchPercentage(DevServer &, const Request &r)
{
    const QJsonObject b = r.jsonBody();
    const int video = b.value("video_id").toInt();
    const bool completed = b.value("completed").toInt() == 1;
    return ok(QJsonObject{{"watch_percentage", completed ? 100 : 40},
                          {"current_duration", b.value("vimeo_duration").toString()},
                          {"url", QStringLiteral("https://player.example.invalid/video/%1?t=1").arg(video)}});
}

// Serves both the note and the other-file route. The body isn't read, and the empty object is just
// the success answer.
Reply watchState(DevServer &, const Request &) { return ok(QJsonObject()); }

// A missing or unreadable offset becomes 0, which is the first page.
int offsetOf(const Request &r) { return r.query.queryItemValue("offset").toInt(); }
int limitOf(const Request &r)
{
    // Missing, unreadable, zero and negative limits all become 25, so the page arithmetic in
    // courses and packages has a positive step.
    const int limit = r.query.queryItemValue("limit").toInt();
    return limit > 0 ? limit : 25;
}

Reply courses(DevServer &, const Request &r)
{
    // `offset` is a page number.
    const int limit = limitOf(r);
    QJsonArray list;
    // With a limit of 25, page 2 starts at 2 * 25 + 1 = 51 and holds the ten courses up to 60.
    // Page 3 would start at 76, so its list is empty.
    for (int id = offsetOf(r) * limit + 1; id <= kCourses && list.size() < limit; ++id)
        list.append(QJsonObject{
            {"id", id},
            {"name", courseName(id)},
            {"price", "20.000"},
            {"price_after_discount", "18.000"},
            {"discount_percentage", "10"},
            {"for_sale", 1},
            {"is_purchased", 0},
            {"in_cart", 0},
            {"is_favorite", 0},
            {"teacher_first_name", "Huda"},
            {"teacher_last_name", "Nasser"},
            {"media", QJsonArray{QJsonObject{{"id", id}, {"url", pictureUrl(r, QStringLiteral("course"), id)}}}}});
    // total_courses is the size of the catalogue and not of this page, which lets a reader tell
    // when the pages end.
    return ok(QJsonObject{{"courses", list}, {"total_courses", kCourses}});
}

// Expiries relative to the request time: none, a few hours ahead, past, and
// 2 days 3 h 10 min 40 s ahead, in turn.
Reply packages(DevServer &, const Request &r)
{
    const int limit = limitOf(r);
    // Taken once, so all expiries of a page count from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray list;
    for (int id = offsetOf(r) * limit + 1; id <= kPackages && list.size() < limit; ++id) {
        // 30 instead of 45 saves 15, a third, which is sent as 33.
        QJsonObject p{{"id", id},
                      {"name", name(QStringLiteral("Bundle %1").arg(id), QStringLiteral("الباقة %1").arg(id))},
                      {"description", name("Three courses together", "ثلاث دورات معا")},
                      {"price", "30.000"},
                      {"old_price", "45.000"},
                      {"discount_percentage", "33"},
                      {"is_purchased", 0},
                      {"in_cart", 0},
                      {"is_favorite", 0},
                      // Bundle pictures apart from the course ones.
                      {"image", pictureUrl(r, QStringLiteral("course"), 1000 + id)},
                      {"images", QJsonArray{pictureUrl(r, QStringLiteral("course"), 1000 + id),
                                            pictureUrl(r, QStringLiteral("course"), 2000 + id)}},
                      {"second_category_name", name("Engineering", "الهندسة")}};
        QDateTime expiry;
        // The remainder of 4 picks the case. In case 1 the hours are 2, 6 or 10: bundle 1 expires
        // in 2 h 40 s, bundle 5 in 6 h 40 s, and bundle 13 in 2 h 40 s again. Case 3 works out at
        // 51 h, then 3070 min, then 184240 s.
        switch (id % 4) {
        case 1: expiry = now.addSecs(3600 * (id % 12 + 1) + 40); break;
        case 2: expiry = now.addDays(-1); break;
        case 3: expiry = now.addSecs(((2 * 24 + 3) * 60 + 10) * 60 + 40); break;
        default: break;
        }
        // Every fourth bundle leaves expiry invalid and is sent without the key. The text is local
        // time and carries no zone, so a client in another zone would read it shifted.
        if (expiry.isValid())
            p.insert("expired_at", expiry.toString("yyyy-MM-dd HH:mm:ss"));
        list.append(p);
    }
    // A bare array with no total, unlike courses, so the end of the list shows by a short or empty
    // page.
    return ok(list);
}
} // namespace

// Ties each method and path to its handler. The {id} in a path is what the handlers read with
// r.param("id"), so the two names have to stay the same.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("course/{id}"), course},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lectures_by_sub_course_id/{id}"), subCourseDetails},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("lecture/{id}"), lecture},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("comments_by_lecture/{id}"), comments},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("video/change_watch_percentage"), watchPercentage},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("note/change_watch_state"), watchState},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("other_file/change_watch_state"), watchState},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("courses"), courses},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("packages"), packages}, )
}
