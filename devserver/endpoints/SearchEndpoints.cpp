/*
 * Answers two GET searches with lists of courses, sub-courses and lectures, plus teachers for the
 * student one. Both handlers trim the key, return the same set of arrays left empty when no key is
 * given, and otherwise do a plain substring test on names. The student search reads flat home data
 * and makes up one part and one lecture per course as it goes, while the teacher search walks a
 * stored tree from course to sub-course to lecture. Results are built on copies of the JSON
 * values, so fields added for a reply stay out of the source data.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "TeacherTree.h"

// The two searches: the student's over the home demo data of the asked
// levels, the teacher's over the demo teacher's own course tree. The key matches
// either language of a name, case aside.
namespace devserver {
namespace {
QJsonObject name(const QString &en, const QString &ar) { return {{"en", en}, {"ar", ar}}; }

// An empty key is contained in every string and would match everything, so callers must rule it
// out first. A value that is not an object reads as two empty strings and matches no real key.
bool matches(const QJsonValue &bilingual, const QString &key)
{
    const QJsonObject n = bilingual.toObject();
    return n.value(QStringLiteral("en")).toString().contains(key, Qt::CaseInsensitive)
           || n.value(QStringLiteral("ar")).toString().contains(key, Qt::CaseInsensitive);
}

bool teacherMatches(const QJsonObject &t, const QString &key)
{
    // Joining the parts with one space lets a key that spans both names match, such as "na Sal" in
    // "Lina Salem".
    const QString full = t.value(QStringLiteral("first_name")).toString() + QLatin1Char(' ')
                         + t.value(QStringLiteral("last_name")).toString();
    return full.contains(key, Qt::CaseInsensitive);
}

// Sub-courses and lectures of the demo courses, one each per course.
QJsonObject lectureOf(const QJsonObject &course, qint64 id, bool subCourse)
{
    const QJsonObject n = course.value(QStringLiteral("name")).toObject();
    const QString en = n.value(QStringLiteral("en")).toString(), ar = n.value(QStringLiteral("ar")).toString();
    // The course's own name goes out unsuffixed as course_name, beside the suffixed name that the
    // search tests.
    return {{"id", id},
            {"course_id", course.value(QStringLiteral("id"))},
            {"name", subCourse ? name(en + QStringLiteral(" - Part 1"), ar + QStringLiteral(" - الجزء ١"))
                               : name(en + QStringLiteral(" - Lecture 1"), ar + QStringLiteral(" - المحاضرة ١"))},
            {"course_name", n},
            {"is_locked", 0},
            {"teacher_first_name", course.value(QStringLiteral("teacher_first_name"))},
            {"teacher_last_name", course.value(QStringLiteral("teacher_last_name"))},
            {"created_at", "2026-09-01 10:00:00"},
            {"updated_at", "2026-09-01 10:00:00"}};
}

Reply homeSearch(DevServer &s, const Request &r)
{
    const QString key = r.query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded).trimmed();
    // A missing or non-numeric level becomes 0, which levelOk takes as no filter.
    const qint64 first = r.query.queryItemValue(QStringLiteral("first_category_id")).toLongLong();
    const QJsonObject home =
        homeWithPictures(r, s.data(QStringLiteral("home.json")).toObject().value(QStringLiteral("home")).toObject());
    // Entries without a level pass under any filter. With level 2 asked, an entry of level 3 is
    // dropped and one lacking the field stays.
    const auto levelOk = [first](const QJsonObject &o) {
        return first == 0 || !o.contains(QStringLiteral("first_category_id"))
               || o.value(QStringLiteral("first_category_id")).toInteger() == first;
    };
    QJsonArray courses, teachers, subCourses, lectures;
    if (!key.isEmpty()) {
        for (const QJsonValue &v : home.value(QStringLiteral("courses")).toArray()) {
            QJsonObject c = v.toObject();
            c.insert(QStringLiteral("created_at"), QStringLiteral("2026-09-01 10:00:00"));
            c.insert(QStringLiteral("updated_at"), QStringLiteral("2026-09-01 10:00:00"));
            if (!levelOk(c))
                continue;
            // The made-up ids come from the course id: course 7 gives part 71 and lecture 72. The
            // last digit keeps parts and lectures from sharing an id.
            const qint64 id = c.value(QStringLiteral("id")).toInteger();
            if (matches(c.value(QStringLiteral("name")), key))
                courses.append(c);
            // The parts and lectures answer to their own words too.
            const QJsonObject sub = lectureOf(c, id * 10 + 1, true), lecture = lectureOf(c, id * 10 + 2, false);
            // Tested apart from the course itself, so the key "part 1" finds parts although no
            // course name need contain it. A key found in the course name also finds both, since
            // their names begin with it.
            if (matches(sub.value(QStringLiteral("name")), key))
                subCourses.append(sub);
            if (matches(lecture.value(QStringLiteral("name")), key))
                lectures.append(lecture);
        }
        for (const QJsonValue &v : home.value(QStringLiteral("teachers")).toArray())
            if (levelOk(v.toObject()) && teacherMatches(v.toObject(), key))
                teachers.append(v);
    }
    return ok(
        QJsonObject{{"courses", courses}, {"teachers", teachers}, {"sub_courses", subCourses}, {"lectures", lectures}});
}

// The demo teacher's own courses of this run's tree (each with a picture and
// its category), their sub-courses (with a description) and lectures; another
// teacher finds nothing.
Reply teacherSearch(DevServer &s, const Request &r)
{
    // A refusal ends the request before the key or the tree is read.
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QString key = r.query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded).trimmed();
    QJsonArray courses, subCourses, lectures;
    // Someone who passes the refusal check but is not the owner gets a normal reply with empty
    // lists, not an error.
    if (key.isEmpty() || !teachertree::isOwner(s, r))
        return ok(QJsonObject{{"courses", courses}, {"sub_courses", subCourses}, {"lectures", lectures}});
    const QJsonObject tree = teachertree::tree(s);
    // Contents are keyed by course id and classes by sub-course id, both written as decimal
    // strings. An absent key yields an empty array, so its loop simply does not run.
    const QJsonObject contents = tree.value(QStringLiteral("contents")).toObject();
    const QJsonObject classes = tree.value(QStringLiteral("classes")).toObject();
    for (const QJsonValue &v : teachertree::courses(s)) {
        QJsonObject c = v.toObject();
        const qint64 id = c.value(QStringLiteral("id")).toInteger();
        const QJsonValue category = c.value(QStringLiteral("second_category_id"));
        if (c.value(QStringLiteral("media")).toArray().isEmpty())
            c.insert(QStringLiteral("media"), QJsonArray{QJsonObject{{"url", pictureUrl(r, "course", id % 60 + 1)}}});
        if (matches(c.value(QStringLiteral("name")), key))
            courses.append(c);
        const QJsonObject courseName = c.value(QStringLiteral("name")).toObject();
        // Runs even when the course name did not match, as a part or lecture may match by itself.
        for (const QJsonValue &sv : contents.value(QString::number(id)).toObject().value("sub_courses").toArray()) {
            QJsonObject sub = sv.toObject();
            // Sub-courses and lectures take the category of their course, whatever they held
            // before.
            sub.insert(QStringLiteral("second_category_id"), category);
            // An empty English description is replaced by one built from the course name, so a
            // part of "Physics" reads "In Physics".
            if (sub.value(QStringLiteral("description")).toObject().value(QStringLiteral("en")).toString().isEmpty())
                sub.insert(QStringLiteral("description"),
                           name(QStringLiteral("In ") + courseName.value("en").toString(),
                                QStringLiteral("في ") + courseName.value("ar").toString()));
            // The parts of a course answer to its name too.
            const bool inCourse = matches(courseName, key);
            if (inCourse || matches(sub.value(QStringLiteral("name")), key))
                subCourses.append(sub);
            const QString subId = QString::number(sub.value(QStringLiteral("id")).toInteger());
            for (const QJsonValue &lv : classes.value(subId).toObject().value("lectures").toArray()) {
                QJsonObject lecture = lv.toObject();
                lecture.insert(QStringLiteral("second_category_id"), category);
                // A lecture is found through its course's name or its own. A match on the
                // sub-course alone does not bring in its lectures.
                if (inCourse || matches(lecture.value(QStringLiteral("name")), key))
                    lectures.append(lecture);
            }
        }
    }
    return ok(QJsonObject{{"courses", courses}, {"sub_courses", subCourses}, {"lectures", lectures}});
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("home_search"), homeSearch},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/home_search"), teacherSearch}, )
}
