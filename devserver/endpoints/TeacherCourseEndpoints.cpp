#include "DevServer.h"
#include "RunState.h"
#include "TeacherTree.h"

#include <algorithm>

// The demo teacher's (201) course tree: 30 courses (two pages of the list), among
// them 3001 "Algebra (Grade 12) 2024" (10 KD, 7.5 after 25 %, attendance, approved)
// with a term, a service, a hidden term after "0.00" and an entry without
// `is_online`; 3002 pending and hidden (8, 8, 0 %); 3003 free; 3004 without terms.
// Three active classes, one without a date; the class form's courses and rooms
// (one room with an HTML description). The list pages take the page number in
// `offset`. Texts the records read as plain text (the classes, the rooms) are
// given in the request's language. Another teacher has an empty tree.
namespace devserver {
namespace teachertree {
namespace {
const QString kTree = QStringLiteral("teacherTree");
// Where the course form keeps what it saved (TeacherCourseFormEndpoints.cpp).
const QString kFormCourses = QStringLiteral("teacherCourses");
} // namespace

QJsonObject localized(const Request &r, QJsonObject o, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const QString key = QLatin1String(k);
        if (o.value(key).isObject())
            o.insert(key, pick(r, o.value(key)));
    }
    return o;
}

QJsonObject tree(DevServer &s)
{
    if (!s.state().contains(kTree))
        s.state().insert(kTree, s.data(QStringLiteral("teacher_courses.json")).toObject());
    return s.state().value(kTree).toObject();
}

void store(DevServer &s, const QJsonObject &t) { s.state().insert(kTree, t); }

bool isOwner(DevServer &s, const Request &r)
{
    const QJsonObject user = run::user(s, r);
    return !user.isEmpty()
           && user.value(QStringLiteral("id")).toInteger() == tree(s).value(QStringLiteral("teacher_id")).toInteger();
}

std::optional<Reply> refusal(DevServer &s, const Request &r)
{
    const QJsonObject user = run::user(s, r);
    if (user.isEmpty())
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 401);
    if (user.value(QStringLiteral("role_id")).toInt() != 2)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    return std::nullopt;
}

QJsonArray courses(DevServer &s)
{
    QJsonObject saved = s.state().value(kFormCourses).toObject();
    QJsonArray out;
    for (const QJsonValue &v : tree(s).value(QStringLiteral("courses")).toArray()) {
        QJsonObject c = v.toObject();
        const QString id = QString::number(c.value(QStringLiteral("id")).toInteger());
        if (saved.contains(id)) {
            const QJsonObject edit = saved.take(id).toObject();
            for (auto it = edit.begin(); it != edit.end(); ++it)
                c.insert(it.key(), it.value());
        }
        out.append(c);
    }
    QJsonArray fresh;
    for (auto it = saved.begin(); it != saved.end(); ++it)
        fresh.prepend(it.value());
    for (const QJsonValue &v : std::as_const(out))
        fresh.append(v);
    return fresh;
}

std::optional<QJsonObject> course(DevServer &s, qint64 id)
{
    for (const QJsonValue &v : courses(s))
        if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
            return v.toObject();
    return std::nullopt;
}

QJsonArray activeClasses(DevServer &s, const Request &r)
{
    QJsonArray out;
    if (!isOwner(s, r))
        return out;
    for (const QJsonValue &v : tree(s).value(QStringLiteral("active_classes")).toArray())
        out.append(localized(r, v.toObject(), {"course_name", "name", "second_category_name"}));
    return out;
}
} // namespace teachertree

namespace {
using namespace teachertree;

qint64 idOf(const Request &r, const char *key) { return r.query.queryItemValue(QLatin1String(key)).toLongLong(); }

// One page of `all` by the page number in `offset`.
QJsonArray page(const Request &r, const QJsonArray &all)
{
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int number = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
    QJsonArray out;
    for (qsizetype i = qsizetype(number) * limit; i < all.size() && out.size() < limit; ++i)
        out.append(all.at(i));
    return out;
}

Reply notFound(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "The item was not found"}, {"ar", "العنصر غير موجود"}}));
}

std::optional<QJsonObject> contentsOf(DevServer &s, qint64 courseId)
{
    if (!course(s, courseId))
        return std::nullopt;
    const QJsonValue held = tree(s).value(QStringLiteral("contents")).toObject().value(QString::number(courseId));
    if (held.isObject())
        return held.toObject();
    return QJsonObject{
        {"subscribers_count", 0}, {"notes_count", 0}, {"duration", "0:00:00"}, {"sub_courses", QJsonArray{}}};
}

std::optional<QJsonObject> subCourse(DevServer &s, qint64 id)
{
    const QJsonObject contents = tree(s).value(QStringLiteral("contents")).toObject();
    for (const QJsonValue &c : contents)
        for (const QJsonValue &v : c.toObject().value(QStringLiteral("sub_courses")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
    return std::nullopt;
}

std::optional<QJsonObject> lecture(DevServer &s, qint64 id)
{
    for (const QJsonValue &c : tree(s).value(QStringLiteral("classes")).toObject())
        for (const QJsonValue &v : c.toObject().value(QStringLiteral("lectures")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
    return std::nullopt;
}

Reply coursesPage(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QJsonArray all = isOwner(s, r) ? courses(s) : QJsonArray();
    return ok(QJsonObject{{"courses", page(r, all)}, {"total_courses", all.size()}});
}

Reply classesPage(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QJsonArray all = activeClasses(s, r);
    return ok(QJsonObject{{"active_classes", page(r, all)}, {"total", all.size()}});
}

Reply courseDetails(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const auto c = isOwner(s, r) ? course(s, idOf(r, "course_id")) : std::nullopt;
    return c ? ok(*c) : notFound(r);
}

Reply courseContents(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const auto c = isOwner(s, r) ? contentsOf(s, idOf(r, "course_id")) : std::nullopt;
    return c ? ok(*c) : notFound(r);
}

Reply subCourseDetails(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const auto c = isOwner(s, r) ? subCourse(s, idOf(r, "sub_course_id")) : std::nullopt;
    return c ? ok(*c) : notFound(r);
}

Reply subCourseContents(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const qint64 id = idOf(r, "sub_course_id");
    if (!isOwner(s, r) || !subCourse(s, id))
        return notFound(r);
    const QJsonValue held = tree(s).value(QStringLiteral("classes")).toObject().value(QString::number(id));
    if (held.isObject())
        return ok(held);
    return ok(
        QJsonObject{{"subscribers_count", 0}, {"notes_count", 0}, {"duration", "0:00:00"}, {"lectures", QJsonArray{}}});
}

Reply lectureDetails(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const auto l = isOwner(s, r) ? lecture(s, idOf(r, "class_id")) : std::nullopt;
    if (!l)
        return notFound(r);
    return ok(QJsonObject{{"notification_count", 0},
                          {"lectures", *l},
                          {"videos", QJsonArray{}},
                          {"notes", QJsonArray{}},
                          {"quizzes", QJsonArray{}},
                          {"others", QJsonArray{}}});
}

Reply classLists(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QJsonObject lists = tree(s).value(QStringLiteral("lists_lite")).toObject();
    QJsonArray rooms;
    for (const QJsonValue &v : lists.value(QStringLiteral("rooms")).toArray())
        rooms.append(localized(r, v.toObject(), {"name", "description"}));
    return ok(QJsonObject{{"courses", isOwner(s, r) ? lists.value(QStringLiteral("courses")) : QJsonArray()},
                          {"rooms", rooms}});
}

Endpoint get(const char *path, Handler handler)
{
    return Endpoint{QStringLiteral("GET"), QLatin1String(path), std::move(handler)};
}
} // namespace

DEVSERVER_ENDPOINTS(get("teacher/courses", coursesPage), get("teacher/active_classes", classesPage),
                    get("teacher/course/details", courseDetails), get("teacher/sub_courses", courseContents),
                    get("teacher/sub_course/details", subCourseDetails), get("teacher/classes", subCourseContents),
                    get("teacher/class/details", lectureDetails),
                    get("teacher/active_classes/lists_lite", classLists), )
}
