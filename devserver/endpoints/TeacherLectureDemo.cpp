/*
 * Builds the fixed JSON pages of two demo lectures, picked by id. Small helpers make a complete
 * lecture, video or note object, and the larger page is put together from them, with single keys
 * changed or removed to give each special case. The root address is worked out from the request
 * and handed down to the helpers that need it. Nothing is kept between calls, so a changed object
 * never leaks into the next answer.
 */
#include "DevServer.h"
#include "TeacherTree.h"

// The demo teacher's lecture pages beside the course tree's lectures:
//   5001 "Fractions" of "Algebra (Grade 12) 2024" / "First Term", 3 unread chats:
//     videos ready (`is_compressed` 1), compressing (0), 2, without the key, live, hidden;
//     notes at "files/note.pdf" (two pages) and "files/note12.pdf" (twelve, no
//     `watched_times`), one at a 404 and one at an HTML page; the quiz 5011
//     (TeacherQuizEndpoints.cpp); other files at this stand-in's http address and at a "file:" one.
//   5003 "Ratios": the lecture record without any element list.
// Addresses name this stand-in as the request reached it.
namespace devserver::teachertree {
namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// Both demo lectures share this record and differ only in id and title, so a change here shows on
// both pages. The price is text, while the subscriber count is a number.
QJsonObject lectureRecord(qint64 id, const QJsonObject &title)
{
    return {{"id", id},
            {"course_id", 3001},
            {"sub_course_id", 30011},
            {"name", title},
            {"course_name", name("Algebra (Grade 12) 2024", QStringLiteral("الجبر (الصف الثاني عشر) 2024"))},
            {"sub_course_name", name("First Term", QStringLiteral("الفصل الأول"))},
            {"price", "1.5"},
            {"duration", "02:30:00"},
            {"subscribers_count", 12},
            {"active", true}};
}

// Gives the plain case: ready, recorded and visible. The variants in fractions() start from it and
// alter one key each. `root` is joined without a separator, so it has to end in a slash;
// `class_id` is fixed, so the helper suits lecture 5001 only.
QJsonObject video(const QString &root, qint64 id, const QString &en, const QString &ar)
{
    return {{"id", id},
            {"name", name(en, ar)},
            {"class_id", 5001},
            {"duration", "00:12:30"},
            {"is_compressed", 1},
            {"is_live", 0},
            {"active", true},
            {"watched_times", 40},
            {"url", root + QStringLiteral("host/video/%1").arg(id)}};
}

// `file` is a path relative to `root`, without a leading slash. Whether it leads to a document, a
// 404 or a web page depends on that path alone; the note object looks the same.
QJsonObject note(const QString &root, qint64 id, const QString &en, const QString &ar, const QString &file)
{
    return {{"id", id},       {"name", name(en, ar)}, {"class_id", 5001},
            {"active", true}, {"watched_times", 15},  {"url", root + file}};
}

QJsonObject fractions(const QString &root)
{
    // Videos count up from 50011, notes from 50021 and other files from 50031, so a list that
    // grows past ten entries would run into the ids of the next.
    QJsonObject compressing = video(root, 50012, "Adding fractions", QStringLiteral("جمع الكسور"));
    compressing.insert("is_compressed", 0);
    QJsonObject two = video(root, 50013, "Multiplying fractions", QStringLiteral("ضرب الكسور"));
    two.insert("is_compressed", 2);
    // Removing the key is a case apart from the 0 above: a reader has to cope with no value at
    // all.
    QJsonObject keyless = video(root, 50014, "Dividing fractions", QStringLiteral("قسمة الكسور"));
    keyless.remove("is_compressed");
    QJsonObject live = video(root, 50015, "Live revision", QStringLiteral("مراجعة مباشرة"));
    live.insert("is_live", 1);
    QJsonObject hidden = video(root, 50016, "Old recording", QStringLiteral("تسجيل قديم"));
    hidden.insert("active", false);

    QJsonObject twelve = note(root, 50022, "Exercises", QStringLiteral("تمارين"), "files/note12.pdf");
    twelve.remove("watched_times");

    // `lectures` holds a single object despite its plural name, while the four element lists are
    // arrays.
    return {{"notification_count", 3},
            {"lectures", lectureRecord(5001, name("Fractions", QStringLiteral("الكسور")))},
            {"videos", QJsonArray{video(root, 50011, "Introduction", QStringLiteral("مقدمة")), compressing, two,
                                  keyless, live, hidden}},
            {"notes", QJsonArray{note(root, 50021, "Summary", QStringLiteral("ملخص"), "files/note.pdf"), twelve,
                                 note(root, 50023, "Missing", QStringLiteral("مفقودة"), "files/missing.pdf"),
                                 note(root, 50024, "A web page", QStringLiteral("صفحة ويب"), "files/page.html")}},
            {"quizzes", QJsonArray{QJsonObject{{"id", 5011},
                                               {"name", name("Fractions and roots", QStringLiteral("الكسور والجذور"))},
                                               {"class_id", 5001},
                                               {"can_repeat", 3},
                                               {"total_questions", 4},
                                               {"mark", 0},
                                               {"active", false}}}},
            {"others", QJsonArray{QJsonObject{{"id", 50031},
                                              {"name", name("Formula sheet", QStringLiteral("ورقة القوانين"))},
                                              {"class_id", 5001},
                                              {"ext", "pdf"},
                                              {"active", true},
                                              {"url", root + "files/note.pdf"}},
                                  QJsonObject{{"id", 50032},
                                              {"name", name("A local copy", QStringLiteral("نسخة محلية"))},
                                              {"class_id", 5001},
                                              {"ext", "txt"},
                                              {"active", true},
                                              {"url", "file:///etc/hosts"}}}}};
}
} // namespace

// An id without a demo page gives an empty optional, which leaves the answer to the caller. The
// root is asked for on each request, since the addresses depend on how that request came in.
std::optional<QJsonObject> demoLecture(DevServer &s, const Request &r, qint64 id)
{
    if (id == 5001)
        return fractions(s.restRoot(r));
    // The element lists are absent here, not empty arrays, so a reader can't count on their keys.
    if (id == 5003)
        return QJsonObject{{"notification_count", 0},
                           {"lectures", lectureRecord(5003, name("Ratios", QStringLiteral("النسب")))}};
    return std::nullopt;
}
} // namespace devserver::teachertree
