/*
 * Serves the student's home, teacher and profile requests by reading the demo data, adjusting a
 * copy for the request and returning it. Level filtering comes first, then relative times become
 * dates, then pictures are added. What changes during a run comes from the server's state and the
 * run helpers: the guest counter, registered users, purchases, cart, coins and balance. The bearer
 * token decides who is asking: the two profile requests fail without a known user, while the home
 * is still answered, only with fewer sections.
 */
#include "DevServer.h"
#include "Pictures.h"
#include "RunState.h"
#include "Stories.h"

#include <QDateTime>
#include <QRegularExpression>

// The student home: the guest token, the home payload for the chosen levels,
// the teachers and a teacher's page, the full and the short profile
// (data/home.json; the users of data/accounts.json).
namespace devserver {
// WalletEndpoints.cpp: a student's balance in this run.
double walletBalanceOf(DevServer &s, qint64 userId);
// TeacherProfileEndpoints.cpp: the demo teacher's own profile, asked without levels.
std::optional<Reply> ownTeacherProfile(DevServer &s, const Request &r);
namespace {
// If the file's content is not an object this gives an empty one, so later lookups find nothing
// instead of failing.
QJsonObject homeData(DevServer &s) { return s.data(QStringLiteral("home.json")).toObject(); }

// A missing or non-numeric value converts to 0, which forLevel takes as no level asked.
qint64 firstLevel(const Request &r) { return r.query.queryItemValue(QStringLiteral("first_category_id")).toLongLong(); }

// Entries tagged with a first level other than the asked one are left out; no level asked keeps all.
QJsonArray forLevel(const QJsonArray &all, qint64 first)
{
    QJsonArray out;
    for (const QJsonValue &v : all) {
        QJsonObject o = v.toObject();
        const qint64 level = o.value(QStringLiteral("first_category_id")).toInteger();
        // The contains check is needed because a missing tag also reads as 0: with level 2 asked,
        // an entry tagged 3 is dropped, while one tagged 2 or not tagged at all is kept.
        if (first != 0 && o.contains(QStringLiteral("first_category_id")) && level != first)
            continue;
        out.append(o);
    }
    return out;
}

// "1d13h20m40s", "-2h": an offset from now, so demo offers stay ahead (or behind).
qint64 offsetSeconds(const QString &text)
{
    // Static, so the pattern is compiled once and reused by later calls.
    static const QRegularExpression part(QStringLiteral("(\\d+)([dhms])"));
    qint64 total = 0;
    // Adds up each number and unit pair found: "1d13h20m40s" is 86400 + 46800 + 1200 + 40 = 134440
    // seconds. Text without such a pair gives 0.
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qint64 n = m.captured(1).toLongLong();
        const QChar unit = m.captured(2).at(0);
        total += unit == 'd' ? n * 86400 : unit == 'h' ? n * 3600 : unit == 'm' ? n * 60 : n;
    }
    // The pattern ignores the sign, so a leading minus is applied to the whole sum: "-2h" gives
    // -7200.
    return text.startsWith('-') ? -total : total;
}

// Replaces each package's relative expires_in with a concrete expired_at in local time, worked out
// anew on each request.
QJsonArray packages(const QJsonArray &all)
{
    QJsonArray out;
    for (const QJsonValue &v : all) {
        QJsonObject o = v.toObject();
        // take removes the key as it reads it, so the relative form is not sent. An entry without
        // a text there gets no expired_at from this step.
        const QJsonValue in = o.take(QStringLiteral("expires_in"));
        if (in.isString())
            o.insert(QStringLiteral("expired_at"), QDateTime::currentDateTime()
                                                       .addSecs(offsetSeconds(in.toString()))
                                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        out.append(o);
    }
    return out;
}

// Finds the user whose token is in the Authorization header. Once the run's state has a users
// list, it replaces the file's list completely; the two are not merged. An empty object means that
// no user matched, and callers test for that.
QJsonObject userByToken(DevServer &s, const Request &r)
{
    // Registrations of this run live in the state the account endpoints keep.
    const QJsonArray all =
        s.state().contains(QStringLiteral("users"))
            ? s.state().value(QStringLiteral("users")).toArray()
            : s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("users")).toArray();
    // The whole header is compared, so it must be exactly "Bearer ", with its one space, followed
    // by the token.
    const QByteArray auth = r.header("Authorization");
    for (const QJsonValue &v : all)
        if (auth == "Bearer " + v.toObject().value(QStringLiteral("token")).toString().toUtf8()) {
            QJsonObject u = v.toObject();
            // Removed from the copy before it is returned, because myProfile sends this record to
            // the client; the stored user keeps its password.
            u.remove(QStringLiteral("password"));
            return u;
        }
    return {};
}

Reply unauthenticated(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "Please sign in first"}, {"ar", "يرجى تسجيل الدخول أولاً"}}));
}

Reply guestCreate(DevServer &s, const Request &)
{
    // A missing counter reads as 0, so the first guest of a run gets guest-token-1. The new value
    // is stored before the reply, so the next guest gets another number.
    const int n = s.state().value(QStringLiteral("guestCounter")).toInt() + 1;
    s.state().insert(QStringLiteral("guestCounter"), n);
    return ok(QJsonObject{{QStringLiteral("token"), QStringLiteral("guest-token-%1").arg(n)}});
}

// Works on its own copy of the home data and overwrites it section by section. The courses must be
// filtered before the subscriptions are built, since those look up their names in the list left in
// h.
Reply home(DevServer &s, const Request &r)
{
    QJsonObject h = homeData(s).value(QStringLiteral("home")).toObject();
    const qint64 first = firstLevel(r);
    for (const char *key : {"courses", "teachers"})
        h.insert(QLatin1String(key), forLevel(h.value(QLatin1String(key)).toArray(), first));
    h.insert(QStringLiteral("packages"), packages(forLevel(h.value(QStringLiteral("packages")).toArray(), first)));
    h = homeWithPictures(r, h);
    h.insert(QStringLiteral("stories"), storyGroups(s, r));
    // Home sections: the debt flag, subscriptions of every kind and the slide pictures.
    {
        // id is the number of the subscription row, and model_id is the number of the course or
        // note it stands for: the first fixed row has id 2 and model_id 2201.
        const auto sub = [](int id, const char *kind, qint64 model, int locked, int blocked, const QString &en,
                            const QString &ar) {
            return QJsonObject{
                {"id", id},
                {"model_type", QLatin1String(kind)},
                {"model_id", model},
                {"is_locked", locked},
                {"is_blocked", blocked},
                {"name", QJsonObject{{"en", en}, {"ar", ar}}},
                {"second_category_name", QJsonObject{{"en", "College of Engineering"}, {"ar", "كلية الهندسة"}}}};
        };
        // An empty record means no known user; such a request gets neither the subscriptions built
        // below nor the debt flag.
        const bool signedIn = !userByToken(s, r).isEmpty();
        // The feed's 302 is bought; 504 is locked and 503 blocked (the course pages' demo); the
        // courses bought in this run come first.
        if (h.value(QStringLiteral("my_subscriptions")).toArray().isEmpty() && signedIn) {
            QJsonArray mine;
            // Rows for this run's purchases count from 11 upwards, which keeps them apart from the
            // fixed rows 2 to 6.
            int n = 10;
            for (const QString &k : run::bought(s, run::owner(r))) {
                // Purchases are keyed as kind and id, so "Course:302" passes and gives 302 from
                // the part after the colon; other kinds are skipped.
                if (!k.startsWith(QLatin1String("Course:")))
                    continue;
                const qint64 id = k.section(QLatin1Char(':'), 1).toLongLong();
                // A purchase whose id is not among the courses in h adds no row, as there is no
                // name to show for it.
                for (const QJsonValue &c : h.value(QStringLiteral("courses")).toArray())
                    if (c.toObject().value(QStringLiteral("id")).toInteger() == id) {
                        const QJsonObject name = c.toObject().value(QStringLiteral("name")).toObject();
                        mine.append(
                            sub(++n, "Course", id, 0, 0, name.value("en").toString(), name.value("ar").toString()));
                    }
            }
            for (const QJsonObject &o :
                 {sub(2, "ClassCourse", 2201, 0, 0, "Velocity 2201", "السرعة 2201"),
                  sub(3, "Course", 302, 0, 0, "General Physics: Mechanics", "فيزياء عامة: الميكانيكا"),
                  sub(4, "Course", 504, 1, 0, "Calculus 504 (MATH 104)", "التفاضل 504 (رياضيات 104)"),
                  sub(5, "Course", 503, 0, 1, "Calculus 503 (MATH 103)", "التفاضل 503 (رياضيات 103)"),
                  sub(6, "Note", 401, 0, 0, "Printed notes", "ملازم مطبوعة")})
                mine.append(o);
            h.insert(QStringLiteral("my_subscriptions"), mine);
        }
        h.insert(QStringLiteral("cart_count"), run::cartCount(s, r));
        // A signed-in student owes an instalment: the red line opens the debts tab.
        if (signedIn) {
            h.insert(QStringLiteral("to_debt"), 1);
            h.insert(QStringLiteral("color"), QStringLiteral("red"));
        }
        QJsonArray slides;
        for (qint64 id : {901, 902, 903})
            slides.append(pictureUrl(r, QStringLiteral("course"), id));
        h.insert(QStringLiteral("slides"), slides);
    }
    return ok(h);
}

Reply teachers(DevServer &s, const Request &r)
{
    const QJsonObject h = homeData(s).value(QStringLiteral("home")).toObject();
    return ok(demoPictures(r, forLevel(h.value(QStringLiteral("teachers")).toArray(), firstLevel(r))));
}

Reply teacherDetails(DevServer &s, const Request &r)
{
    // Asked first, because a reply from here takes the place of the lookup by id; an empty
    // optional lets the lookup go on.
    if (auto own = ownTeacherProfile(s, r))
        return *own;
    // The path's id is used as a text key. An unknown id gives an undefined value, which fails the
    // isObject test below and becomes the error reply.
    const QJsonValue d = homeData(s).value(QStringLiteral("teacher_details")).toObject().value(r.param("id"));
    if (!d.isObject())
        return fail(pick(r, QJsonObject{{"en", "Teacher not found"}, {"ar", "المعلم غير موجود"}}));
    // The profile's photo and course pictures are this stand-in's generated ones.
    QJsonObject t = d.toObject();
    t.insert(QStringLiteral("image"),
             pictureUrl(r, QStringLiteral("teacher"), t.value(QStringLiteral("id")).toInteger()));
    // homeWithPictures works on a home object, so the courses are wrapped in a small one with just
    // that key and taken out again afterwards.
    t.insert(QStringLiteral("courses"),
             homeWithPictures(r, {{QStringLiteral("courses"), t.value(QStringLiteral("courses"))}})
                 .value(QStringLiteral("courses")));
    // The university logos.
    t = demoPictures(r, t).toObject();
    return ok(t);
}

// Joins the user found by the token with the shared profile data, then sets to 0 the coins of the
// fields this user has already filled.
Reply myProfile(DevServer &s, const Request &r)
{
    const QJsonObject user = userByToken(s, r);
    if (user.isEmpty())
        return unauthenticated(r);
    QJsonObject data = homeData(s).value(QStringLiteral("profile")).toObject();
    data.insert(QStringLiteral("user"), demoPictures(r, user)); // its photo
    // A field already filled earns nothing more.
    QJsonObject coins = data.value(QStringLiteral("field_coins")).toObject();
    // Filled depends on the type: a text that is not empty, a number other than 0, or true. A
    // missing key counts as not filled.
    const auto has = [&user](const char *key) {
        const QJsonValue v = user.value(QLatin1String(key));
        return v.isString() ? !v.toString().isEmpty() : v.isDouble() ? v.toInteger() != 0 : v.toBool();
    };
    if (has("has_media"))
        coins.insert(QStringLiteral("image"), 0);
    for (const char *key : {"email", "secondary_phone", "birthday", "gender"})
        if (has(key))
            coins.insert(QLatin1String(key), 0);
    // Seven fields share the one address reward, so any one of them being filled sets it to 0.
    for (const char *key : {"street", "building_number", "avenue", "floor", "flat", "shipping_phone", "city_id"})
        if (has(key))
            coins.insert(QStringLiteral("address"), 0);
    // A bio earns its coins until it is longer than 240 characters: at 240 the reward still
    // stands, at 241 it becomes 0.
    if (user.value(QStringLiteral("bio")).toString().size() > 240)
        coins.insert(QStringLiteral("bio"), 0);
    // coins is a copy, so it has to be put back for the changes to reach the reply.
    data.insert(QStringLiteral("field_coins"), coins);
    return ok(data);
}

Reply myProfileShort(DevServer &s, const Request &r)
{
    const QJsonObject u = userByToken(s, r);
    if (u.isEmpty())
        return unauthenticated(r);
    QJsonObject p;
    // Only these keys are copied, so the rest of the record, such as the token, stays out of the
    // short profile. A key the user lacks is left out, since inserting an undefined value adds
    // nothing.
    for (const char *key : {"id", "first_name", "last_name", "phone_code", "phone"})
        p.insert(QLatin1String(key), u.value(QLatin1String(key)));
    p.insert(QStringLiteral("profile_completed"), 0);
    p.insert(QStringLiteral("image"), pictureUrl(r, QStringLiteral("user"), u.value("id").toInteger()));
    // Coins are read from the run's wallet on each request, not from the user's record.
    p.insert(QStringLiteral("coins"), run::wallet(s, u.value("id").toInteger()).value("coins").toInteger());
    p.insert(QStringLiteral("profile_completed_percentage"), 60);
    // The balance the wallet endpoints keep for this run.
    p.insert(QStringLiteral("balance"), walletBalanceOf(s, u.value("id").toInteger()));
    p.insert(QStringLiteral("status"), QStringLiteral("Active"));
    p.insert(QStringLiteral("color"), QStringLiteral("#1D377F"));
    p.insert(QStringLiteral("to_debt"), 0);
    return ok(p);
}
} // namespace

// The {id} in the teacher path is what teacherDetails reads through r.param, so the two names must
// match.
DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("POST"), QStringLiteral("guest/create"), guestCreate},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("home"), home},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teachers"), teachers},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teachers/{id}"), teacherDetails},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_profile"), myProfile},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_profile_short"), myProfileShort}, )
}
