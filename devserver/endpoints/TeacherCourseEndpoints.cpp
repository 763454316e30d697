/*
 * Keeps a working copy of one teacher's course tree in the run's state and answers every read and
 * change from it. Most handlers follow the same path: refusal first, then isOwner, then a lookup
 * or an edit. JSON objects are values here, so a change is made on the copy that tree returns and
 * takes effect only when store writes it back. Two overlays lie beside the tree and are merged in
 * on reading: the courses saved by the form and the renames of lecture elements. The Edit
 * functions carry the changes, so that one walk over the nested lists serves flipping, removing
 * and ordering.
 */
#include "DevServer.h"
#include "Realtime.h"
#include "RunState.h"
#include "TeacherTree.h"

#include <algorithm>
#include <functional>

// The demo teacher's (201) course tree: 30 courses (two pages of the list), among
// them 3001 "Algebra (Grade 12) 2024" (10 KD, 7.5 after 25 %, attendance, approved)
// with a term, a service, a hidden term after "0.00" and an entry without
// `is_online`; 3002 pending and hidden (8, 8, 0 %); 3003 free; 3004 without terms.
// Three active classes, one without a date; the class form's courses and rooms
// (one room with an HTML description). The list pages take the page number in
// `offset`. Texts the records read as plain text (the classes, the rooms) are
// given in the request's language. Another teacher has an empty tree.
// Term 30031 has 200 lectures. The current courses are 3001, 3003 and 3002; the
// order, visibility and deletion requests change the run's tree (an order naming
// ids that are not one list's, or twice, is refused); the subscriber lists give
// three subscribers of each kind, one withdrawn; course 3004 has none and
// lecture 300113's list comes without a category.
namespace devserver {
namespace teachertree {
namespace {
// State key of the working copy; tree fills it on first use.
const QString kTree = QStringLiteral("teacherTree");
// Where the course form keeps what it saved (TeacherCourseFormEndpoints.cpp).
const QString kFormCourses = QStringLiteral("teacherCourses");
} // namespace

// Works on its own copy of the object. Only values that are objects go through pick, so plain text
// and absent keys stay as they are.
QJsonObject localized(const Request &r, QJsonObject o, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const QString key = QLatin1String(k);
        if (o.value(key).isObject())
            o.insert(key, pick(r, o.value(key)));
    }
    return o;
}

// The term "Getting Started" (30031) of the free course: 200 lectures of 2 h 30 min in all, for the long list.
QJsonObject longTerm()
{
    // The header's fixed texts must fit these rows: 200 lectures of 45 seconds are 9000 seconds,
    // which is the "02:30:00" below. Ids run from 3003101 to 3003300, and every seventh lecture is
    // inactive.
    QJsonArray lectures;
    for (int n = 1; n <= 200; ++n)
        lectures.append(QJsonObject{{"id", 3003100 + n},
                                    {"course_id", 3003},
                                    {"sub_course_id", 30031},
                                    {"name", QJsonObject{{"en", QStringLiteral("Lesson %1").arg(n)},
                                                         {"ar", QStringLiteral("الدرس %1").arg(n)}}},
                                    {"price", "0"},
                                    {"duration", "00:45"},
                                    {"subscribers_count", 120},
                                    {"active", n % 7 != 0},
                                    {"notes", n % 3}});
    return QJsonObject{
        {"subscribers_count", 120}, {"notes_count", 2}, {"duration", "02:30:00"}, {"lectures", lectures}};
}

QJsonObject tree(DevServer &s)
{
    // The data file is read only until the copy exists; after that the state alone counts, so
    // changes last for the run while the file stays as it was.
    if (!s.state().contains(kTree)) {
        QJsonObject t = s.data(QStringLiteral("teacher_courses.json")).toObject();
        QJsonObject classes = t.value(QStringLiteral("classes")).toObject();
        classes.insert(QStringLiteral("30031"), longTerm());
        t.insert(QStringLiteral("classes"), classes);
        t.insert(QStringLiteral("current_courses"), QJsonArray{3001, 3003, 3002});
        s.state().insert(kTree, t);
    }
    return s.state().value(kTree).toObject();
}

// Replaces the whole tree, so the argument must come from a fresh tree(s); a partial object would
// drop everything else.
void store(DevServer &s, const QJsonObject &t) { s.state().insert(kTree, t); }

bool isOwner(DevServer &s, const Request &r)
{
    // Compares only the account's id with the tree's teacher_id. The role is left to refusal,
    // which the handlers call first.
    const QJsonObject user = run::user(s, r);
    return !user.isEmpty()
           && user.value(QStringLiteral("id")).toInteger() == tree(s).value(QStringLiteral("teacher_id")).toInteger();
}

std::optional<Reply> refusal(DevServer &s, const Request &r)
{
    const QJsonObject user = run::user(s, r);
    // No known user gives 401, and a user whose role_id is not 2 gives 403. An empty result means
    // go on, and says nothing yet about who owns the tree.
    if (user.isEmpty())
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 401);
    if (user.value(QStringLiteral("role_id")).toInt() != 2)
        return envelope(false, QStringLiteral("unauthenticated"), QJsonValue::Null, 403);
    return std::nullopt;
}

QJsonArray courses(DevServer &s)
{
    // Saved courses are keyed by id as text. Those that match a course of the tree are laid over
    // it and taken out of this copy, so what is left after the loop are the new ones.
    QJsonObject saved = s.state().value(kFormCourses).toObject();
    QJsonArray out;
    for (const QJsonValue &v : tree(s).value(QStringLiteral("courses")).toArray()) {
        QJsonObject c = v.toObject();
        const QString id = QString::number(c.value(QStringLiteral("id")).toInteger());
        if (saved.contains(id)) {
            const QJsonObject edit = saved.take(id).toObject();
            // The overlay goes key by key and replaces whole values: an edit holding only a name
            // leaves the price alone, but its name object replaces the old one in both languages.
            for (auto it = edit.begin(); it != edit.end(); ++it)
                c.insert(it.key(), it.value());
        }
        out.append(c);
    }
    QJsonArray fresh;
    // Keys come in ascending text order and each is put in front, so the highest comes first: 4001
    // and 4002 end up as 4002, 4001, followed by the tree's courses.
    for (auto it = saved.begin(); it != saved.end(); ++it)
        fresh.prepend(it.value());
    for (const QJsonValue &v : std::as_const(out))
        fresh.append(v);
    return fresh;
}

std::optional<QJsonObject> course(DevServer &s, qint64 id)
{
    // Searches the merged list, so a course that exists only in the form's saves is found as well,
    // and edited fields show their new values.
    for (const QJsonValue &v : courses(s))
        if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
            return v.toObject();
    return std::nullopt;
}

QJsonArray activeClasses(DevServer &s, const Request &r)
{
    QJsonArray out;
    // Returning early with an empty list is what gives another teacher an empty page instead of an
    // error.
    if (!isOwner(s, r))
        return out;
    for (const QJsonValue &v : tree(s).value(QStringLiteral("active_classes")).toArray())
        out.append(localized(r, v.toObject(), {"course_name", "name", "second_category_name"}));
    return out;
}
} // namespace teachertree

namespace {
using namespace teachertree;

// A missing or unreadable parameter becomes 0.
qint64 idOf(const Request &r, const char *key) { return r.query.queryItemValue(QLatin1String(key)).toLongLong(); }

// One page of `all` by the page number in `offset`.
QJsonArray page(const Request &r, const QJsonArray &all)
{
    // A missing limit counts as 1 and a negative page number as 0. With 30 courses, limit 20 and
    // offset 1, the loop starts at 20 and gives ten rows.
    const int limit = std::max(1, r.query.queryItemValue(QStringLiteral("limit")).toInt());
    const int number = std::max(0, r.query.queryItemValue(QStringLiteral("offset")).toInt());
    QJsonArray out;
    // The page number is widened before the multiplication, so large query values do not overflow
    // an int.
    for (qsizetype i = qsizetype(number) * limit; i < all.size() && out.size() < limit; ++i)
        out.append(all.at(i));
    return out;
}

// Used both for an id that does not exist and for a teacher who does not own the tree, so the two
// look alike to the client.
Reply notFound(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "The item was not found"}, {"ar", "العنصر غير موجود"}}));
}

std::optional<QJsonObject> contentsOf(DevServer &s, qint64 courseId)
{
    // Empty only when the course itself is unknown. A known course without held contents gets
    // zeros and an empty list below, so its page still opens.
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
    // Only the sub-course's id is given, so the sub_courses of every course are searched.
    for (const QJsonValue &c : contents)
        for (const QJsonValue &v : c.toObject().value(QStringLiteral("sub_courses")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
    return std::nullopt;
}

std::optional<QJsonObject> lecture(DevServer &s, qint64 id)
{
    // The "classes" object is keyed by sub-course id; since the request does not name the
    // sub-course, all of them are walked.
    for (const QJsonValue &c : tree(s).value(QStringLiteral("classes")).toObject())
        for (const QJsonValue &v : c.toObject().value(QStringLiteral("lectures")).toArray())
            if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
                return v.toObject();
    return std::nullopt;
}

// The list made `key`'s number of rows long by "dev/teacher_rows" (the held
// records over again, each with an id of its own), for the benchmark.
QJsonArray withDevRows(DevServer &s, QJsonArray all, const char *key, qint64 firstId)
{
    const int rows = s.state().value(QStringLiteral("teacher_rows")).toObject().value(QLatin1String(key)).toInt(0);
    // The test for an empty list also protects the remainder below from a division by zero, and
    // keeps another teacher's list empty.
    if (rows <= 0 || all.isEmpty())
        return all;
    QJsonArray out;
    // Five rows from three held records repeat them as 0, 1, 2, 0, 1 with the ids firstId to
    // firstId + 4. These ids exist in the list alone, so a details request does not find them.
    for (int i = 0; i < rows; ++i) {
        QJsonObject o = all.at(i % all.size()).toObject();
        o.insert(QStringLiteral("id"), firstId + i);
        out.append(o);
    }
    return out;
}

Reply teacherRows(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    // Both counts are replaced together: one left out of the body becomes 0, which restores that
    // list's normal length.
    s.state().insert(QStringLiteral("teacher_rows"),
                     QJsonObject{{"courses", body.value(QStringLiteral("courses")).toInt(0)},
                                 {"classes", body.value(QStringLiteral("classes")).toInt(0)}});
    return ok(QJsonValue::Null);
}

Reply coursesPage(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // The total is taken from the whole list after any lengthening, so it fits the pages the
    // client can ask for.
    const QJsonArray all = withDevRows(s, isOwner(s, r) ? courses(s) : QJsonArray(), "courses", 900000);
    return ok(QJsonObject{{"courses", page(r, all)}, {"total_courses", all.size()}});
}

Reply classesPage(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QJsonArray all = withDevRows(s, activeClasses(s, r), "classes", 800000);
    return ok(QJsonObject{{"active_classes", page(r, all)}, {"total", all.size()}});
}

Reply courseDetails(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // For a teacher who is not the owner no lookup is made; the empty result leads to the same
    // not-found reply as an unknown id.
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
    // This is a copy of the held record, so the course name added below goes into the reply only
    // and follows later changes of the course.
    auto c = isOwner(s, r) ? subCourse(s, idOf(r, "sub_course_id")) : std::nullopt;
    if (!c)
        return notFound(r);
    // The header names its course.
    if (const auto owner = course(s, c->value(QStringLiteral("course_id")).toInteger()))
        c->insert(QStringLiteral("course_name"), owner->value(QStringLiteral("name")));
    return ok(*c);
}

Reply subCourseContents(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const qint64 id = idOf(r, "sub_course_id");
    if (!isOwner(s, r) || !subCourse(s, id))
        return notFound(r);
    // A sub-course that exists but has no entry here gets the zero record below instead of a
    // not-found reply.
    const QJsonValue held = tree(s).value(QStringLiteral("classes")).toObject().value(QString::number(id));
    if (held.isObject())
        return ok(held);
    return ok(
        QJsonObject{{"subscribers_count", 0}, {"notes_count", 0}, {"duration", "0:00:00"}, {"lectures", QJsonArray{}}});
}

// State key for the changes saved by renameElement: an object keyed by element id, each entry
// holding the fields to replace.
const QString kRenames = QStringLiteral("elementRenames");

// The renames of this run laid over the element lists of a lecture's details.
void applyRenames(DevServer &s, QJsonObject &details)
{
    // The renames are kept apart from the lists because elements come from several sources; laying
    // them over the finished reply covers them all.
    const QJsonObject renames = s.state().value(kRenames).toObject();
    for (const char *key : {"videos", "notes", "others"}) {
        QJsonArray list = details.value(QLatin1String(key)).toArray();
        for (auto it = list.begin(); it != list.end(); ++it) {
            QJsonObject e = it->toObject();
            // An element without a rename gives an empty object, and the loop below then changes
            // nothing.
            const QJsonObject change =
                renames.value(QString::number(e.value(QStringLiteral("id")).toInteger())).toObject();
            for (auto c = change.begin(); c != change.end(); ++c)
                e.insert(c.key(), c.value());
            *it = e;
        }
        // Inserting without this test would add an empty list to details that never had that key.
        if (details.contains(QLatin1String(key)))
            details.insert(QLatin1String(key), list);
    }
}

Reply lectureDetails(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const qint64 id = idOf(r, "class_id");
    // demoLecture is asked first; only when it has nothing is a reply put together from the
    // lecture's record in the tree.
    std::optional<QJsonObject> details = isOwner(s, r) ? demoLecture(s, r, id) : std::nullopt;
    if (!details) {
        auto l = isOwner(s, r) ? lecture(s, id) : std::nullopt;
        if (!l)
            return notFound(r);
        // The names of its course and term, as the lecture record carries them.
        if (const auto c = course(s, l->value(QStringLiteral("course_id")).toInteger()))
            l->insert(QStringLiteral("course_name"), c->value(QStringLiteral("name")));
        if (const auto t = subCourse(s, l->value(QStringLiteral("sub_course_id")).toInteger()))
            l->insert(QStringLiteral("sub_course_name"), t->value(QStringLiteral("name")));
        // "lectures" holds the single lecture record here, not an array, and the four element
        // lists start empty.
        details = QJsonObject{{"notification_count", 0}, {"lectures", *l},          {"videos", QJsonArray{}},
                              {"notes", QJsonArray{}},   {"quizzes", QJsonArray{}}, {"others", QJsonArray{}}};
    }
    // The elements whose processing ended in this run join their lists.
    const QJsonObject finished = finishedElements(s, id);
    for (auto it = finished.begin(); it != finished.end(); ++it) {
        // Finished elements are appended only where the details already have an array of that
        // name; other keys are skipped.
        if (!details->value(it.key()).isArray())
            continue;
        QJsonArray list = details->value(it.key()).toArray();
        for (const QJsonValue &v : it.value().toArray())
            list.append(v);
        details->insert(it.key(), list);
    }
    // This must come after the joining above, so that an element finished during the run can be
    // renamed too.
    applyRenames(s, *details);
    return ok(*details);
}

Reply classLists(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QJsonObject lists = tree(s).value(QStringLiteral("lists_lite")).toObject();
    QJsonArray rooms;
    for (const QJsonValue &v : lists.value(QStringLiteral("rooms")).toArray())
        rooms.append(localized(r, v.toObject(), {"name", "description"}));
    // Rooms are given to any teacher, while the courses are left empty unless the caller owns the
    // tree.
    return ok(QJsonObject{{"courses", isOwner(s, r) ? lists.value(QStringLiteral("courses")) : QJsonArray()},
                          {"rooms", rooms}});
}

// ---- the changes of the tree: orders, visibility, deletions ----

Reply said(const Request &r, bool success, const char *en, const char *ar)
{
    return envelope(success, pick(r, QJsonObject{{"en", QString::fromUtf8(en)}, {"ar", QString::fromUtf8(ar)}}));
}

// An edit of one array; true when it changed something.
using Edit = std::function<bool(QJsonArray &)>;

bool editArray(QJsonObject &holder, const QString &key, const Edit &edit)
{
    // The edit works on a copy that is put back only when it reports a change, so a refused edit
    // leaves the holder untouched. A missing key is handed over as an empty array.
    QJsonArray a = holder.value(key).toArray();
    if (!edit(a))
        return false;
    holder.insert(key, a);
    return true;
}

// The edit applied to the array `key` of every object under `holderKey` (an object of objects by id).
bool editNested(QJsonObject &t, const char *holderKey, const QString &key, const Edit &edit)
{
    // All entries are visited, not just the first that fits, because the caller knows the item's
    // id but not its parent. Each changed object is written back into the holder, and the holder
    // into the tree.
    QJsonObject holder = t.value(QLatin1String(holderKey)).toObject();
    bool changed = false;
    for (auto it = holder.begin(); it != holder.end(); ++it) {
        QJsonObject o = it->toObject();
        if (editArray(o, key, edit)) {
            *it = o;
            changed = true;
        }
    }
    if (changed)
        t.insert(QLatin1String(holderKey), holder);
    return changed;
}

Edit flipping(qint64 id)
{
    // An entry without "active" counts as inactive, so the first flip makes it visible. The result
    // is true only if the id was found, and editItem's callers rely on that for the not-found
    // reply.
    return [id](QJsonArray &a) {
        bool found = false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            QJsonObject o = it->toObject();
            if (o.value(QStringLiteral("id")).toInteger() != id)
                continue;
            o.insert(QStringLiteral("active"), !o.value(QStringLiteral("active")).toBool());
            *it = o;
            found = true;
        }
        return found;
    };
}

Edit removing(qint64 id)
{
    return [id](QJsonArray &a) {
        bool found = false;
        // Walking backwards keeps the indexes still to be visited valid after a removal.
        for (qsizetype i = a.size() - 1; i >= 0; --i)
            if (a.at(i).toObject().value(QStringLiteral("id")).toInteger() == id) {
                a.removeAt(i);
                found = true;
            }
        return found;
    };
}

// The entries named by `ids` take their places in that order; refused (false) unless every id
// names one entry of this array, once.
Edit ordering(const QList<qint64> &ids)
{
    return [ids](QJsonArray &a) {
        // Entries that are not named keep their positions; the named ones share out the places
        // they already held. For entries 11, 12, 13, 14 and ids 14, 12 the places are 1 and 3, and
        // the result is 11, 14, 13, 12.
        QList<qsizetype> places;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (ids.contains(a.at(i).toObject().value(QStringLiteral("id")).toInteger()))
                places.append(i);
        // Ids that are unknown or lie in another array leave fewer places than ids, so nothing is
        // moved. An empty ids list would pass this test for any array, which is why showOrder
        // rules it out beforehand.
        if (places.size() != ids.size())
            return false;
        // The copy is needed because a is overwritten during the loop; reading from it would lose
        // entries already replaced.
        QJsonArray before = a;
        for (qsizetype n = 0; n < ids.size(); ++n)
            for (const QJsonValue &v : std::as_const(before))
                if (v.toObject().value(QStringLiteral("id")).toInteger() == ids.at(n))
                    a[places.at(n)] = v;
        return true;
    };
}

// The element lists of a lecture by word.
QString elementList(const QString &word)
{
    // These words come straight from the request's type parameter, so their spelling, "Quizz"
    // included, is part of the interface. An unknown word gives an empty text, which editItem
    // takes as no such item.
    if (word == QLatin1String("Video"))
        return QStringLiteral("videos");
    if (word == QLatin1String("Note"))
        return QStringLiteral("notes");
    if (word == QLatin1String("OtherFile"))
        return QStringLiteral("others");
    if (word == QLatin1String("Quizz"))
        return QStringLiteral("quizzes");
    return {};
}

// Applies the edit to the item the word names; false when no such item is there.
bool editItem(QJsonObject &t, const QString &word, const Edit &edit)
{
    // Changes only the object passed in; the caller has to store it afterwards.
    if (word == QLatin1String("Course"))
        return editArray(t, QStringLiteral("courses"), edit);
    if (word == QLatin1String("SubCourse"))
        return editNested(t, "contents", QStringLiteral("sub_courses"), edit);
    if (word == QLatin1String("ClassCourse"))
        return editNested(t, "classes", QStringLiteral("lectures"), edit);
    const QString list = elementList(word);
    return !list.isEmpty() && editNested(t, "elements", list, edit);
}

Reply changeStatus(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // The edit runs on a copy, and the early return skips store, so a failed request leaves the
    // run's tree as it was.
    QJsonObject t = tree(s);
    if (!isOwner(s, r) || !editItem(t, r.query.queryItemValue(QStringLiteral("type")), flipping(idOf(r, "id"))))
        return notFound(r);
    store(s, t);
    return said(r, true, "The visibility was changed", "تم تغيير حالة الظهور");
}
} // namespace

Reply teachertree::renameElement(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QHash<QString, QString> f = r.formFields();
    const QString en = f.value(QStringLiteral("name_en")), ar = f.value(QStringLiteral("name_ar"));
    // A name in one language is enough; the other is then stored as empty text.
    if (en.isEmpty() && ar.isEmpty())
        return said(r, false, "The name is required", "الاسم مطلوب");
    // The description is written every time, so leaving it out of the form stores empty texts for
    // it.
    QJsonObject change{{"name", QJsonObject{{"en", en}, {"ar", ar}}},
                       {"description", QJsonObject{{"en", f.value(QStringLiteral("description_en"))},
                                                   {"ar", f.value(QStringLiteral("description_ar"))}}}};
    // can_share is recorded only when it was sent; otherwise the element keeps the value it has.
    if (f.contains(QStringLiteral("can_share")))
        change.insert(QStringLiteral("can_share"), f.value(QStringLiteral("can_share")).toInt());
    QJsonObject renames = s.state().value(kRenames).toObject();
    // One entry is kept per element, so a second rename replaces the first one completely instead
    // of being merged with it.
    renames.insert(f.value(QStringLiteral("id")), change);
    s.state().insert(kRenames, renames);
    return said(r, true, "The changes were saved", "تم حفظ التعديلات");
}

Reply teachertree::deleteItem(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QString word = r.query.queryItemValue(QStringLiteral("type"));
    const qint64 id = idOf(r, "id");
    QJsonObject t = tree(s);
    if (!isOwner(s, r) || !editItem(t, word, removing(id)))
        return notFound(r);
    // A deleted course must leave the list of current courses as well. showOrder accepts only an
    // order naming exactly the ids held there, so a leftover id would make it refuse every order
    // of the remaining courses.
    if (word == QLatin1String("Course"))
        editArray(t, QStringLiteral("current_courses"), [id](QJsonArray &a) {
            for (qsizetype i = a.size() - 1; i >= 0; --i)
                if (a.at(i).toInteger() == id)
                    a.removeAt(i);
            return true;
        });
    store(s, t);
    return said(r, true, "Deleted successfully", "تم الحذف بنجاح");
}

Reply teachertree::showOrder(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    const QHash<QString, QString> f = r.formFields();
    const QString word = f.value(QStringLiteral("type"));
    QList<qint64> ids;
    // Fields are read as order_array[0], order_array[1] and so on up to the first gap: with 0, 1
    // and 3 sent, only the first two count.
    for (int n = 0; f.contains(QStringLiteral("order_array[%1]").arg(n)); ++n) {
        bool number = false;
        const qint64 id = f.value(QStringLiteral("order_array[%1]").arg(n)).toLongLong(&number);
        // One unreadable or repeated id refuses the whole order before anything is touched.
        if (!number || ids.contains(id))
            return said(r, false, "The order is not valid", "الترتيب غير صالح");
        ids.append(id);
    }
    QJsonObject t = tree(s);
    bool applied = false;
    if (isOwner(s, r) && !ids.isEmpty()) {
        if (word == QLatin1String("Course")) {
            // The whole list of current courses, in its new order.
            QList<qint64> held;
            for (const QJsonValue &v : t.value(QStringLiteral("current_courses")).toArray())
                held.append(v.toInteger());
            // Comparing sorted copies checks that both lists hold the same ids whatever their
            // order. With 3001, 3003, 3002 held, the order 3002, 3001, 3003 is accepted, and 3002,
            // 3001 is refused because 3003 is missing.
            QList<qint64> a = held, b = ids;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            if (a == b) {
                // The new list is built from ids, which still has the requested order; b was
                // sorted for the comparison only.
                QJsonArray order;
                for (const qint64 id : std::as_const(ids))
                    order.append(id);
                t.insert(QStringLiteral("current_courses"), order);
                applied = true;
            }
        } else if (word == QLatin1String("SubCourse")) {
            // ordering is tried on every course's list, but it changes only one that contains all
            // the ids, so an order mixing two courses is refused.
            applied = editNested(t, "contents", QStringLiteral("sub_courses"), ordering(ids));
        } else if (word == QLatin1String("ClassCourse")) {
            applied = editNested(t, "classes", QStringLiteral("lectures"), ordering(ids));
        }
    }
    // A teacher who is not the owner, an empty order, an unknown type and a mismatch all end here
    // with the same reply.
    if (!applied)
        return said(r, false, "The order is not valid", "الترتيب غير صالح");
    store(s, t);
    return said(r, true, "The order was saved", "تم حفظ الترتيب");
}

namespace {
Reply deleteActiveClass(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    QJsonObject t = tree(s);
    // Active classes lie in one array directly under the tree, so no nested walk is needed.
    if (!isOwner(s, r) || !editArray(t, QStringLiteral("active_classes"), removing(idOf(r, "active_class_id"))))
        return notFound(r);
    store(s, t);
    return said(r, true, "The class was deleted", "تم حذف الحصة");
}

// ---- current courses and subscribers ----

Reply currentCourses(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // The order of the reply is that of the id list, which showOrder rewrites. Ids without a
    // course are passed over, and each record carries the form's edits.
    QJsonArray out;
    if (isOwner(s, r))
        for (const QJsonValue &id : tree(s).value(QStringLiteral("current_courses")).toArray())
            if (const auto c = course(s, id.toInteger()))
                out.append(*c);
    return ok(out);
}

// Three subscribers of each kind of item, names in either language, the third one
// withdrawn: a course's, a sub-course's and a lecture's are other people, so a page
// that showed one kind's list under another is seen.
QJsonArray subscribersList(const char *kind)
{
    // withdrawn is null for someone still subscribed and a time text for one who left. Some dates
    // below have a time part and some do not, so a reader has to accept both forms.
    const auto one = [](const char *first, const char *last, const char *phone, const char *date, int services,
                        QJsonValue withdrawn) {
        return QJsonObject{{"first_name", QString::fromUtf8(first)},
                           {"last_name", QString::fromUtf8(last)},
                           {"phone_code", "965"},
                           {"phone", phone},
                           {"date", date},
                           {"services_numbers", QString::number(services)},
                           {"withdrawn_at", withdrawn}};
    };
    // Any kind other than the two tested here gets the course's list at the end.
    const QLatin1StringView k(kind);
    if (k == QLatin1StringView("sub_course"))
        return QJsonArray{one("Huda", "Salem", "50002345", "2026-09-03", 0, QJsonValue::Null),
                          one("نورة", "الرشيد", "60006789", "2026-09-06 10:15:00", 1, QJsonValue::Null),
                          one("Ali", "Hassan", "90001111", "2026-09-11", 0, "2026-10-02 11:00:00")};
    if (k == QLatin1StringView("lecture"))
        return QJsonArray{one("Maryam", "Adel", "50003456", "2026-09-04", 0, QJsonValue::Null),
                          one("عبدالله", "الصباح", "60007890", "2026-09-07 08:00:00", 2, QJsonValue::Null),
                          one("Omar", "Fahad", "90002222", "2026-09-12", 0, "2026-10-03 12:30:00")};
    return QJsonArray{one("Sara", "Khaled", "50001234", "2026-09-02", 1, QJsonValue::Null),
                      one("محمد", "العلي", "60005678", "2026-09-05 14:30:00", 0, QJsonValue::Null),
                      one("Yousef", "Nasser", "90009876", "2026-09-10", 2, "2026-10-01 09:00:00")};
}

// Course 3004 has nobody yet.
constexpr qint64 kCourseWithoutSubscribers = 3004;
// Lecture 300113's reply comes without a category.
constexpr qint64 kLectureWithoutCategory = 300113;

Reply courseSubscribers(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    auto c = isOwner(s, r) ? course(s, idOf(r, "course_id")) : std::nullopt;
    if (!c)
        return notFound(r);
    // This record reads its name as plain text.
    *c = localized(r, *c, {"name"});
    // The count and the list are set together, so the empty course shows no count left over from
    // its record.
    if (c->value(QStringLiteral("id")).toInteger() == kCourseWithoutSubscribers) {
        c->insert(QStringLiteral("subscribers_count"), 0);
        c->insert(QStringLiteral("subscribers"), QJsonArray{});
    } else {
        // The count is left as the course record has it; withCourse, by contrast, sets it to the
        // length of the list.
        c->insert(QStringLiteral("subscribers"), subscribersList("course"));
    }
    return ok(*c);
}

// A sub-course's or lecture's record with its course's name and category, its count and list.
Reply withCourse(DevServer &s, std::optional<QJsonObject> item, const char *kind, const Request &r)
{
    // Callers pass an empty item both for an unknown id and for a teacher who is not the owner,
    // which keeps this check in one place.
    if (!item)
        return notFound(r);
    if (const auto c = course(s, item->value(QStringLiteral("course_id")).toInteger())) {
        item->insert(QStringLiteral("course_name"), c->value(QStringLiteral("name")));
        // For this one lecture the key is left out, not set to null; its course name is still
        // given.
        if (item->value(QStringLiteral("id")).toInteger() != kLectureWithoutCategory)
            item->insert(QStringLiteral("second_category_name"), c->value(QStringLiteral("second_category_name")));
    }
    const QJsonArray list = subscribersList(kind);
    // The count follows the list just built and replaces the number held in the record.
    item->insert(QStringLiteral("subscribers_count"), list.size());
    item->insert(QStringLiteral("subscribers"), list);
    return ok(*item);
}

Reply subCourseSubscribers(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    // The ownership test comes before the lookup, so another teacher's request never reaches the
    // tree's records.
    return withCourse(s, isOwner(s, r) ? subCourse(s, idOf(r, "sub_course_id")) : std::nullopt, "sub_course", r);
}

Reply lectureSubscribers(DevServer &s, const Request &r)
{
    if (const auto no = refusal(s, r))
        return *no;
    return withCourse(s, isOwner(s, r) ? lecture(s, idOf(r, "class_id")) : std::nullopt, "lecture", r);
}

Endpoint get(const char *path, Handler handler)
{
    return Endpoint{QStringLiteral("GET"), QLatin1String(path), std::move(handler)};
}
} // namespace

// Changes of visibility and deletions of active classes are GET requests here too, with their
// parameters in the query; only the row switch is a POST with a JSON body.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("POST"), QStringLiteral("dev/teacher_rows"), teacherRows},
                    get("teacher/courses", coursesPage), get("teacher/active_classes", classesPage),
                    get("teacher/course/details", courseDetails), get("teacher/sub_courses", courseContents),
                    get("teacher/sub_course/details", subCourseDetails), get("teacher/classes", subCourseContents),
                    get("teacher/class/details", lectureDetails), get("teacher/active_classes/lists_lite", classLists),
                    get("teacher/change_status", changeStatus), get("teacher/active_classes/delete", deleteActiveClass),
                    get("teacher/current_courses", currentCourses),
                    get("teacher/courses/subscribers", courseSubscribers),
                    get("teacher/courses/sub_course_subscribers", subCourseSubscribers),
                    get("teacher/courses/class_subscribers", lectureSubscribers), )
}
