/*
 * Serves four POST saves that edit one JSON tree, where terms sit under "contents" by course id
 * and lectures under "classes" by term id. Each handler checks in a fixed order: the caller's
 * role, then ownership and the looked-up record, then the names. Only after that does it edit and
 * store, so a refused request leaves the tree unchanged. Qt's JSON getters hand out copies, so a
 * change counts only once it has been put back level by level, from record to list to group to
 * tree, and passed to teachertree::store.
 */
#include "DevServer.h"
#include "TeacherTree.h"

// The term and lecture forms' saves on the demo teacher's tree of this run:
// "teacher/courses/create_sub_course" puts the new term or service first in its
// course, "teacher/courses/create_class" the new lecture last in its term, the
// two updates change the held record. Replies carry the record with both names;
// a missing parent or record and two empty names are refused in both languages.
namespace devserver {
namespace {
using teachertree::tree;

Reply refused(const Request &r, const char *en, const char *ar)
{
    return fail(pick(r, QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}));
}

// Lets the forms send a field as text or as a JSON number: "12.5" and 12.5 both give "12.5". A
// missing key, null, a boolean or a nested value gives an empty text, which is what namesEmpty
// relies on.
QString text(const QJsonObject &b, const char *key)
{
    const QJsonValue v = b.value(QLatin1String(key));
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble()) : QString();
}

// One language is enough: a body with only name_ar passes, and the English name is then kept as an
// empty text. Blanks are not trimmed, so a single space counts as a name.
bool namesEmpty(const QJsonObject &b) { return text(b, "name_en").isEmpty() && text(b, "name_ar").isEmpty(); }

// Applies what both the create and the update of a term carry.
void applyTerm(QJsonObject &term, const QJsonObject &b)
{
    term.insert(QStringLiteral("name"), QJsonObject{{"en", text(b, "name_en")}, {"ar", text(b, "name_ar")}});
    term.insert(QStringLiteral("description"),
                QJsonObject{{"en", text(b, "description_en")}, {"ar", text(b, "description_ar")}});
    // Prices, like the names and descriptions above, are written even when the body lacks them, so
    // an update must send the full form: leaving out "price" replaces the held one with an empty
    // text.
    term.insert(QStringLiteral("price"), text(b, "price"));
    term.insert(QStringLiteral("price_after_discount"), text(b, "price_after_discount"));
    // Reads a JSON number only; a missing key or the text "1" ends up as 0.
    term.insert(QStringLiteral("has_attendance"), b.value(QStringLiteral("has_attendance")).toInt());
    term.insert(QStringLiteral("attendance_price"), text(b, "attendance_price"));
    // Unlike the other fields, a date is touched only if its key was sent, so an update without it
    // keeps the held date. An empty text that was sent does clear it.
    for (const char *key : {"start_date", "end_date"})
        if (b.contains(QLatin1String(key)))
            term.insert(QLatin1String(key), text(b, key));
}

// Takes the highest id over all groups, not just the one being extended, because locate searches
// by id alone and two courses must not hold the same term id. The floor sets where new ids start:
// with 40000 and nothing higher held the first is 40001, and with 40007 held the next is 40008.
qint64 nextId(const QJsonObject &groups, const char *listKey, qint64 floor)
{
    qint64 top = floor;
    for (const QJsonValue &g : groups)
        for (const QJsonValue &v : g.toObject().value(QLatin1String(listKey)).toArray())
            top = std::max(top, v.toObject().value(QStringLiteral("id")).toInteger());
    return top + 1;
}

QJsonObject emptyGroup(const char *listKey)
{
    return QJsonObject{
        {"subscribers_count", 0}, {"notes_count", 0}, {"duration", "0:00:00"}, {QLatin1String(listKey), QJsonArray{}}};
}

// Finds the record `id` in a list of `groups`, gives its group key and place.
bool locate(const QJsonObject &groups, const char *listKey, qint64 id, QString &group, qsizetype &at)
{
    // Returns the first match and leaves `group` and `at` untouched when there is none, so callers
    // may use them only after a true result. The place is valid only for the list as it was read;
    // adding or removing records before using it would point at another one.
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        const QJsonArray list = g.value().toObject().value(QLatin1String(listKey)).toArray();
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).toObject().value(QStringLiteral("id")).toInteger() == id) {
                group = g.key();
                at = i;
                return true;
            }
    }
    return false;
}

Reply createTerm(DevServer &s, const Request &r)
{
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QJsonObject b = r.jsonBody();
    const qint64 courseId = b.value(QStringLiteral("course_id")).toInteger();
    // Another teacher gets the same reply as for an unknown course, before the names are looked
    // at.
    if (!teachertree::isOwner(s, r) || !teachertree::course(s, courseId))
        return refused(r, "The course was not found", "الدورة غير موجودة");
    if (namesEmpty(b))
        return refused(r, "The name field is required", "حقل الاسم مطلوب");
    QJsonObject t = tree(s);
    QJsonObject contents = t.value(QStringLiteral("contents")).toObject();
    const QString key = QString::number(courseId);
    // A course without terms may have no group yet, so one with zero counters is started for it.
    QJsonObject group = contents.contains(key) ? contents.value(key).toObject() : emptyGroup("sub_courses");
    // Sets what the form does not decide; applyTerm adds the rest. Only is_service equal to the
    // number 1 makes the term a service (is_online false), so a body without it creates an online
    // term.
    QJsonObject term{{"id", nextId(contents, "sub_courses", 40000)},
                     {"course_id", courseId},
                     {"discount_percentage", "0"},
                     {"is_online", b.value(QStringLiteral("is_service")).toInt() != 1},
                     {"active", true},
                     {"lectures", 0}};
    applyTerm(term, b);
    QJsonArray list = group.value(QStringLiteral("sub_courses")).toArray();
    list.prepend(term);
    group.insert(QStringLiteral("sub_courses"), list);
    contents.insert(key, group);
    t.insert(QStringLiteral("contents"), contents);
    teachertree::store(s, t);
    return ok(term, pick(r, QJsonObject{{"en", "The term was created"}, {"ar", "تم إنشاء الفصل"}}));
}

Reply updateTerm(DevServer &s, const Request &r)
{
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QJsonObject b = r.jsonBody();
    QJsonObject t = tree(s);
    QJsonObject contents = t.value(QStringLiteral("contents")).toObject();
    QString key;
    qsizetype at = -1;
    // The order matters: locate runs only for the owner, and `key` and `at` are filled only if
    // both tests pass.
    if (!teachertree::isOwner(s, r)
        || !locate(contents, "sub_courses", b.value(QStringLiteral("sub_course_id")).toInteger(), key, at))
        return refused(r, "The term was not found", "الفصل غير موجود");
    if (namesEmpty(b))
        return refused(r, "The name field is required", "حقل الاسم مطلوب");
    QJsonObject group = contents.value(key).toObject();
    QJsonArray list = group.value(QStringLiteral("sub_courses")).toArray();
    // Starts from the held record, so its id, course_id, lecture count and is_online survive;
    // applyTerm does not write them.
    QJsonObject term = list.at(at).toObject();
    applyTerm(term, b);
    list.replace(at, term);
    group.insert(QStringLiteral("sub_courses"), list);
    contents.insert(key, group);
    t.insert(QStringLiteral("contents"), contents);
    teachertree::store(s, t);
    return ok(term, pick(r, QJsonObject{{"en", "The term was updated"}, {"ar", "تم تعديل الفصل"}}));
}

Reply createLecture(DevServer &s, const Request &r)
{
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QJsonObject b = r.jsonBody();
    const qint64 termId = b.value(QStringLiteral("sub_course_id")).toInteger();
    QJsonObject t = tree(s);
    QJsonObject contents = t.value(QStringLiteral("contents")).toObject();
    QString courseKey;
    qsizetype termAt = -1;
    // The term is looked up in "contents" even though the lecture goes into "classes": this proves
    // that it exists and gives the course key and place needed below to update its card.
    if (!teachertree::isOwner(s, r) || !locate(contents, "sub_courses", termId, courseKey, termAt))
        return refused(r, "The term was not found", "الفصل غير موجود");
    if (namesEmpty(b))
        return refused(r, "The name field is required", "حقل الاسم مطلوب");
    QJsonObject classes = t.value(QStringLiteral("classes")).toObject();
    const QString key = QString::number(termId);
    QJsonObject group = classes.contains(key) ? classes.value(key).toObject() : emptyGroup("lectures");
    // The course id comes from the group key where the term was found, not from the body, so a
    // lecture cannot name a course its term is not in.
    QJsonObject lecture{{"id", nextId(classes, "lectures", 400000)},
                        {"course_id", courseKey.toLongLong()},
                        {"sub_course_id", termId},
                        {"name", QJsonObject{{"en", text(b, "name_en")}, {"ar", text(b, "name_ar")}}},
                        {"price", text(b, "price")},
                        {"duration", "00:00"},
                        {"subscribers_count", 0},
                        {"active", true}};
    QJsonArray list = group.value(QStringLiteral("lectures")).toArray();
    list.append(lecture);
    group.insert(QStringLiteral("lectures"), list);
    classes.insert(key, group);
    t.insert(QStringLiteral("classes"), classes);
    // The term's card counts its lectures.
    QJsonObject course = contents.value(courseKey).toObject();
    QJsonArray terms = course.value(QStringLiteral("sub_courses")).toArray();
    QJsonObject term = terms.at(termAt).toObject();
    // Sets the count from the list just extended instead of adding one to the old number, so the
    // card matches "classes": three held lectures plus this one give 4. Both branches are saved by
    // the single store below.
    term.insert(QStringLiteral("lectures"), list.size());
    terms.replace(termAt, term);
    course.insert(QStringLiteral("sub_courses"), terms);
    contents.insert(courseKey, course);
    t.insert(QStringLiteral("contents"), contents);
    teachertree::store(s, t);
    return ok(lecture, pick(r, QJsonObject{{"en", "The lecture was created"}, {"ar", "تم إنشاء المحاضرة"}}));
}

Reply updateLecture(DevServer &s, const Request &r)
{
    if (const auto no = teachertree::refusal(s, r))
        return *no;
    const QJsonObject b = r.jsonBody();
    QJsonObject t = tree(s);
    QJsonObject classes = t.value(QStringLiteral("classes")).toObject();
    QString key;
    qsizetype at = -1;
    if (!teachertree::isOwner(s, r)
        || !locate(classes, "lectures", b.value(QStringLiteral("class_id")).toInteger(), key, at))
        return refused(r, "The lecture was not found", "المحاضرة غير موجودة");
    if (namesEmpty(b))
        return refused(r, "The name field is required", "حقل الاسم مطلوب");
    QJsonObject group = classes.value(key).toObject();
    QJsonArray list = group.value(QStringLiteral("lectures")).toArray();
    QJsonObject lecture = list.at(at).toObject();
    // Only the name and price change. The list keeps its length, so the term's lecture count needs
    // no update here, and a body without "price" empties the held price.
    lecture.insert(QStringLiteral("name"), QJsonObject{{"en", text(b, "name_en")}, {"ar", text(b, "name_ar")}});
    lecture.insert(QStringLiteral("price"), text(b, "price"));
    list.replace(at, lecture);
    group.insert(QStringLiteral("lectures"), list);
    classes.insert(key, group);
    t.insert(QStringLiteral("classes"), classes);
    teachertree::store(s, t);
    return ok(lecture, pick(r, QJsonObject{{"en", "The lecture was updated"}, {"ar", "تم تعديل المحاضرة"}}));
}

Endpoint post(const char *path, Handler handler)
{
    return Endpoint{QStringLiteral("POST"), QLatin1String(path), std::move(handler)};
}
} // namespace

// The handlers are local to this file, so these entries are the way to reach them; a new handler
// needs its own line here.
DEVSERVER_ENDPOINTS(post("teacher/courses/create_sub_course", createTerm),
                    post("teacher/courses/update_sub_course", updateTerm),
                    post("teacher/courses/create_class", createLecture),
                    post("teacher/courses/update_class", updateLecture), )
}
