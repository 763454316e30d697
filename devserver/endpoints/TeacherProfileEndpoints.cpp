/*
 * Serves one teacher's profile and takes the edits made to it during a run. The seed document
 * gives the starting values, and the changes lie over it in one object in the run's state: a
 * handler takes a copy with runProfile, edits it and puts it back with storeProfile, without which
 * the edit is lost. The editing handlers first compare the signed-in user with the teacher named
 * in the seed and refuse before touching the state. The full reply is put together in profile,
 * which ownTeacherProfile and update share, from home.json, the seed, the run's object and the
 * course tree.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"
#include "TeacherTree.h"

// The demo teacher's (201) own profile, as the profile pages read and change it
// (data/teacher_profile.json over the teacher's record in home.json): an HTML
// biography in the request's language (Arabic unless it asks for English), a
// photo, three experiences and 45 courses (the 30 of the course tree, then 15
// earlier ones that the tree no longer lists), 20 a page with `offset` the page
// number. The student's view of the same teacher (asked with the chosen levels)
// stays that of home.json. The institutes an experience may name; the profile
// update (multipart; an empty first name refused) and the experiences' create,
// update and delete (7003 refused on delete) change the run's profile.
namespace devserver {
namespace {
// Key of the run's state under which the whole edited profile sits as one object.
const QString kProfile = QStringLiteral("teacherProfile");
// Page n starts at index n * 20, so with 45 courses page 2 holds the last five, indexes 40 to 44.
constexpr int kPageSize = 20;

// Starting values, only read here; changes go to the run's state instead.
QJsonObject seed(DevServer &s) { return s.data(QStringLiteral("teacher_profile.json")).toObject(); }

// Besides naming the owner, this id is the number of the first photo (see runProfile).
qint64 teacherId(DevServer &s) { return seed(s).value(QStringLiteral("teacher_id")).toInteger(); }

// What this run changed: {"first_name", "last_name", "job", "bio", "photo", "experiences", "next_id"}.
QJsonObject runProfile(DevServer &s)
{
    // Seeds the state at the first use only, so that later calls find the edits already made.
    // Names, job and biography are left out on purpose of the fallback in profile(): a key that is
    // absent there means the seed's or home.json's text still holds.
    if (!s.state().contains(kProfile)) {
        QJsonObject p;
        p.insert(QStringLiteral("experiences"), seed(s).value(QStringLiteral("experiences")));
        // createExperience hands out this number and stores the next one, so the first new entry
        // is 7101 and the second 7102, even when 7101 has been deleted in between.
        p.insert(QStringLiteral("next_id"), 7101);
        // The photo is just a number from which the picture address is made. It starts as the
        // teacher's id, 201, and an upload makes it 1201.
        p.insert(QStringLiteral("photo"), teacherId(s));
        s.state().insert(kProfile, p);
    }
    // This is a copy: edits to it reach the state only through storeProfile.
    return s.state().value(kProfile).toObject();
}

// Replaces the whole object, so the caller must pass one that began as runProfile's, or the keys
// it lacks are lost.
void storeProfile(DevServer &s, const QJsonObject &p) { s.state().insert(kProfile, p); }

bool isTeacher(DevServer &s, const Request &r)
{
    // A user object without an id reads as 0, which does not match the teacher's id.
    return run::user(s, r).value(QStringLiteral("id")).toInteger() == teacherId(s);
}

// One answer serves both a visitor and a signed-in user who is someone else.
Reply notTheTeacher(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "Please sign in first"}, {"ar", "يرجى تسجيل الدخول أولاً"}}));
}

// Looks an institute up by id in the seed. The experience handlers use the empty result as their
// validity test, and experienceEntry uses it to leave out name and picture.
std::optional<QJsonObject> institute(DevServer &s, qint64 id)
{
    for (const QJsonValue &v : seed(s).value(QStringLiteral("institutes")).toArray())
        if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
            return v.toObject();
    return std::nullopt;
}

// The institute comes in by value, so the added image stays in the reply and does not reach the
// seed data.
QJsonObject withPicture(const Request &r, QJsonObject institute)
{
    institute.insert(QStringLiteral("image"),
                     pictureUrl(r, QStringLiteral("level"), institute.value(QStringLiteral("id")).toInteger()));
    return institute;
}

// An entry as the profile lists it: its own id and year, its institute's name and picture.
QJsonObject experienceEntry(DevServer &s, const Request &r, const QJsonObject &stored)
{
    const qint64 of = stored.value(QStringLiteral("second_category_id")).toInteger();
    QJsonObject e{{"id", stored.value(QStringLiteral("id"))},
                  {"second_category_id", of},
                  {"year", stored.value(QStringLiteral("year"))}};
    // The stored entry holds only the institute's id; name and picture are looked up at each read.
    // An entry with an unknown institute is still listed, but without these two keys.
    if (const auto i = institute(s, of)) {
        const QJsonObject shown = withPicture(r, *i);
        e.insert(QStringLiteral("name"), shown.value(QStringLiteral("name")));
        e.insert(QStringLiteral("image"), shown.value(QStringLiteral("image")));
    }
    return e;
}

// Gives the tree's courses and the earlier ones the same shape. Name and category go out as passed
// in; for the earlier courses that is an object with both languages, not a text picked for the
// request.
QJsonObject course(const Request &r, qint64 id, const QJsonValue &name, const QJsonValue &category)
{
    return QJsonObject{
        {"id", id},
        {"name", name},
        {"second_category_name", category},
        {"teacher_id", 201},
        {"has_media", true},
        {"media", QJsonArray{QJsonObject{{"id", id}, {"url", pictureUrl(r, QStringLiteral("course"), id)}}}}};
}

// The tree's courses as the run holds them, then the earlier ones.
QJsonArray allCourses(DevServer &s, const Request &r)
{
    // The order of this list decides which page a course falls on, so it must be the same from one
    // request to the next.
    QJsonArray out;
    for (const QJsonValue &v : teachertree::courses(s)) {
        const QJsonObject c = v.toObject();
        out.append(course(r, c.value(QStringLiteral("id")).toInteger(), c.value(QStringLiteral("name")),
                          c.value(QStringLiteral("second_category_name"))));
    }
    // A missing count reads as 0 and adds nothing. With 15, the ids run from 3901 to 3915.
    const int earlier = seed(s).value(QStringLiteral("archived_courses")).toInt();
    for (int n = 1; n <= earlier; ++n)
        out.append(course(r, 3900 + n,
                          QJsonObject{{"en", QStringLiteral("Revision course %1 (2019)").arg(n)},
                                      {"ar", QStringLiteral("دورة مراجعة %1 (2019)").arg(n)}},
                          QJsonObject{{"en", "Kuwait University"}, {"ar", "جامعة الكويت"}}));
    return out;
}

// Builds the profile by laying the run's changes over a copy of the home.json record; `page`
// counts from 0.
QJsonObject profile(DevServer &s, const Request &r, int page)
{
    QJsonObject t =
        s.data(QStringLiteral("home.json")).toObject().value("teacher_details").toObject().value("201").toObject();
    const QJsonObject seeded = seed(s);
    const QJsonObject run = runProfile(s);
    // The test is for the key and not for a text: a last name saved as empty replaces the one of
    // home.json.
    for (const char *key : {"first_name", "last_name"})
        if (run.contains(QLatin1String(key)))
            t.insert(QLatin1String(key), run.value(QLatin1String(key)));
    // The seed's job and biography are picked in the request's language. Once saved, the teacher's
    // own text is a single one and shows the same in both languages.
    t.insert(QStringLiteral("job"), run.contains(QStringLiteral("job")) ? run.value(QStringLiteral("job"))
                                                                        : pick(r, seeded.value(QStringLiteral("job"))));
    t.insert(QStringLiteral("bio"), run.contains(QStringLiteral("bio")) ? run.value(QStringLiteral("bio"))
                                                                        : pick(r, seeded.value(QStringLiteral("bio"))));
    const qint64 photo = run.value(QStringLiteral("photo")).toInteger();
    t.insert(QStringLiteral("image"), pictureUrl(r, QStringLiteral("teacher"), photo));
    t.insert(QStringLiteral("has_media"), true);
    t.insert(QStringLiteral("media"),
             QJsonArray{QJsonObject{{"id", photo}, {"url", pictureUrl(r, QStringLiteral("teacher"), photo)}}});
    QJsonArray entries;
    // Entries are completed here with their institute's name and picture, since the state keeps
    // only its id.
    for (const QJsonValue &v : run.value(QStringLiteral("experiences")).toArray())
        entries.append(experienceEntry(s, r, v.toObject()));
    t.insert(QStringLiteral("second_category"), entries);
    const QJsonArray all = allCourses(s, r);
    QJsonArray shown;
    // Page 1 runs over indexes 20 to 39. A page past the end, or a negative one, fails the loop's
    // first test and gives an empty list. Widening before the multiplication keeps a large page
    // number from overflowing an int where qsizetype has 64 bits.
    for (qsizetype i = qsizetype(page) * kPageSize; i >= 0 && i < all.size() && shown.size() < kPageSize; ++i)
        shown.append(all.at(i));
    t.insert(QStringLiteral("courses"), shown);
    // Both counts are of the full list, not of the page, so a reader can tell whether more pages
    // follow.
    t.insert(QStringLiteral("courses_count"), all.size());
    t.insert(QStringLiteral("total_courses"), all.size());
    return t;
}

Reply institutes(DevServer &s, const Request &r)
{
    // Unlike the editing handlers, this one accepts any signed-in user, not just the teacher.
    if (run::user(s, r).isEmpty())
        return notTheTeacher(r);
    QJsonArray out;
    for (const QJsonValue &v : seed(s).value(QStringLiteral("institutes")).toArray())
        out.append(withPicture(r, v.toObject()));
    return ok(out);
}

Reply update(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTheTeacher(r);
    QHash<QString, QString> texts;
    bool newPhoto = false;
    // Text parts are gathered by name, and a repeated name keeps its last value. Of the files only
    // an `image` with at least one byte counts, and just the fact that it came is kept, not its
    // content.
    for (const Request::Part &part : r.multipartParts()) {
        if (part.isFile)
            newPhoto = newPhoto || (part.name == QLatin1String("image") && part.bytes > 0);
        else
            texts.insert(part.name, QString::fromUtf8(part.value));
    }
    // A missing field reads as empty and gets the same refusal as a blank one. Nothing has been
    // stored at this point.
    if (texts.value(QStringLiteral("first_name")).trimmed().isEmpty())
        return fail(pick(r, QJsonObject{{"en", "The first name field is required"}, {"ar", "حقل الاسم الأول مطلوب"}}));
    QJsonObject p = runProfile(s);
    // The four texts are written together at each save, so the form must carry them all: one left
    // out is stored as empty and hides the seed's text from then on.
    for (const char *key : {"first_name", "last_name", "job", "bio"})
        p.insert(QLatin1String(key), texts.value(QLatin1String(key)));
    // A new photo shows as another picture.
    if (newPhoto)
        p.insert(QStringLiteral("photo"), p.value(QStringLiteral("photo")).toInteger() + 1000);
    // Must come before profile(), which reads the state again and would otherwise answer with the
    // old values.
    storeProfile(s, p);
    // The reply is the first page without its courses; the two course counts stay in it.
    QJsonObject shown = profile(s, r, 0);
    shown.remove(QStringLiteral("courses"));
    return ok(shown,
              pick(r, QJsonObject{{"en", "Profile updated successfully"}, {"ar", "تم تحديث الملف الشخصي بنجاح"}}));
}

Reply createExperience(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTheTeacher(r);
    const QJsonObject body = r.jsonBody();
    const qint64 of = body.value(QStringLiteral("second_category_id")).toInteger();
    // The year is expected as JSON text: a JSON number reads as an empty string here and is
    // refused below.
    const QString year = body.value(QStringLiteral("year")).toString();
    if (!institute(s, of))
        return fail(
            pick(r, QJsonObject{{"en", "The selected institute is invalid"}, {"ar", "المؤسسة المختارة غير صالحة"}}));
    if (year.trimmed().isEmpty())
        return fail(pick(r, QJsonObject{{"en", "The year field is required"}, {"ar", "حقل السنة مطلوب"}}));
    QJsonObject p = runProfile(s);
    // The id is taken after the checks, so a refused request uses up no number.
    const qint64 id = p.value(QStringLiteral("next_id")).toInteger();
    QJsonArray entries = p.value(QStringLiteral("experiences")).toArray();
    // The text "2019" is stored as the number 2019.
    entries.append(QJsonObject{{"id", id}, {"second_category_id", of}, {"year", year.toInt()}});
    p.insert(QStringLiteral("experiences"), entries);
    // The raised counter goes into the state in the same store as the entry; without it the next
    // entry would get the same id.
    p.insert(QStringLiteral("next_id"), id + 1);
    storeProfile(s, p);
    return ok(QJsonObject{{"id", id}}, pick(r, QJsonObject{{"en", "Experience added"}, {"ar", "تمت إضافة الخبرة"}}));
}

Reply updateExperience(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTheTeacher(r);
    const QJsonObject body = r.jsonBody();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    const qint64 of = body.value(QStringLiteral("second_category_id")).toInteger();
    const QString year = body.value(QStringLiteral("year")).toString();
    if (!institute(s, of))
        return fail(
            pick(r, QJsonObject{{"en", "The selected institute is invalid"}, {"ar", "المؤسسة المختارة غير صالحة"}}));
    QJsonObject p = runProfile(s);
    QJsonArray entries = p.value(QStringLiteral("experiences")).toArray();
    bool found = false;
    for (int i = 0; i < entries.size(); ++i) {
        // `e` is a copy of the entry, hence the write back into the array after the change.
        QJsonObject e = entries[i].toObject();
        if (e.value(QStringLiteral("id")).toInteger() != id)
            continue;
        e.insert(QStringLiteral("second_category_id"), of);
        e.insert(QStringLiteral("year"), year.toInt());
        entries[i] = e;
        found = true;
    }
    // Returns before the store, so an unknown id leaves the run's profile as it was.
    if (!found)
        return fail(pick(r, QJsonObject{{"en", "Experience not found"}, {"ar", "الخبرة غير موجودة"}}));
    p.insert(QStringLiteral("experiences"), entries);
    storeProfile(s, p);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Experience updated"}, {"ar", "تم تحديث الخبرة"}}));
}

Reply deleteExperience(DevServer &s, const Request &r)
{
    if (!isTeacher(s, r))
        return notTheTeacher(r);
    const qint64 id = r.query.queryItemValue(QStringLiteral("id")).toLongLong();
    // The id that the seed marks as refused is tested before the search, so the refusal does not
    // depend on the entry being in the list.
    if (id == seed(s).value(QStringLiteral("refused_experience")).toInteger())
        return fail(
            pick(r, QJsonObject{{"en", "This experience cannot be deleted"}, {"ar", "لا يمكن حذف هذه الخبرة"}}));
    QJsonObject p = runProfile(s);
    // Copies over the entries to keep, in their order; `found` tells a deletion from an id that
    // matched nothing.
    QJsonArray kept;
    bool found = false;
    for (const QJsonValue &v : p.value(QStringLiteral("experiences")).toArray()) {
        if (v.toObject().value(QStringLiteral("id")).toInteger() == id)
            found = true;
        else
            kept.append(v);
    }
    if (!found)
        return fail(pick(r, QJsonObject{{"en", "Experience not found"}, {"ar", "الخبرة غير موجودة"}}));
    p.insert(QStringLiteral("experiences"), kept);
    storeProfile(s, p);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Experience deleted"}, {"ar", "تم حذف الخبرة"}}));
}
} // namespace

// HomeEndpoints.cpp asks here first: the teacher's own profile is the one read without levels.
std::optional<Reply> ownTeacherProfile(DevServer &s, const Request &r)
{
    // An empty result hands the request back to the caller. The mere presence of
    // `first_category_id` is enough for that, whatever its value.
    if (r.param(QStringLiteral("id")).toLongLong() != teacherId(s)
        || r.query.hasQueryItem(QStringLiteral("first_category_id")))
        return std::nullopt;
    // A missing or unreadable `offset` gives 0, the first page.
    return ok(profile(s, r, r.query.queryItemValue(QStringLiteral("offset")).toInt()));
}

// Deletion is a GET, which is why deleteExperience takes its id from the query while the other two
// experience handlers read a JSON body.
DEVSERVER_ENDPOINTS(
    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/profile/second_categories"), institutes},
    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/profile/update"), update},
    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/profile/create_experience"), createExperience},
    Endpoint{QStringLiteral("POST"), QStringLiteral("teacher/profile/update_experience"), updateExperience},
    Endpoint{QStringLiteral("GET"), QStringLiteral("teacher/profile/delete_experience"), deleteExperience}, )
}
