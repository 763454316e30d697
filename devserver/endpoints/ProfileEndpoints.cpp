/*
 * Lets the user whose bearer token matches a record change that record and confirm the codes that
 * some changes call for. The user list is copied from accounts.json into the run's state on first
 * use, and reads and writes then go through that copy. An update keeps the record as it was next
 * to the edited one, works out codes and coins by comparing the two, and writes the whole list
 * back. The two code checks change no state: they compare the sent code with the single one in
 * accounts.json.
 */
#include "DevServer.h"

#include <QDate>

// The profile wizard's saves: "user/update" with a multipart body (basic
// information, picture) or a JSON one (address, alternate number, birthday,
// gender, biography, also the cart's delivery address), and the two code checks.
// A field filled for the first time earns the coins of data/home.json's
// `field_coins`; a changed phone, e-mail or alternate number is answered with a code.
namespace devserver {
namespace {
const QString kUsers = QStringLiteral("users");
// Filling any one of these counts as having an address, see anyAddress.
const QStringList kAddress{"street", "building_number", "avenue", "floor", "flat", "shipping_phone", "city_id"};

// Returns a copy of the array, so an edit is lost unless the caller inserts the array back under
// kUsers, as update does.
QJsonArray users(DevServer &s)
{
    if (!s.state().contains(kUsers))
        s.state().insert(kUsers, s.data(QStringLiteral("accounts.json")).toObject().value(kUsers));
    return s.state().value(kUsers).toArray();
}

// Position of the record whose token gives exactly the sent "Bearer ..." header, or -1. The index
// fits the array of a later users() call as long as the list is not changed in between.
int findByToken(DevServer &s, const Request &r)
{
    const QByteArray auth = r.header("Authorization");
    const QJsonArray all = users(s);
    for (int i = 0; i < all.size(); ++i)
        if (auth == "Bearer " + all.at(i).toObject().value(QStringLiteral("token")).toString().toUtf8())
            return i;
    return -1;
}

QString code(DevServer &s)
{
    return s.data(QStringLiteral("accounts.json")).toObject().value(QStringLiteral("code")).toString();
}

// A missing level of the JSON gives an empty object and finally 0, so a field without an entry
// earns nothing.
int fieldCoins(DevServer &s, const char *field)
{
    return s.data(QStringLiteral("home.json"))
        .toObject()
        .value(QStringLiteral("profile"))
        .toObject()
        .value(QStringLiteral("field_coins"))
        .toObject()
        .value(QLatin1String(field))
        .toInt();
}

// A non-empty text or a number other than 0; a missing key, null or a boolean is not filled. A
// city_id of 0 therefore makes no address.
bool filled(const QJsonObject &u, const QString &key)
{
    const QJsonValue v = u.value(key);
    return v.isString() ? !v.toString().isEmpty() : (v.isDouble() && v.toInteger() != 0);
}

bool anyAddress(const QJsonObject &u)
{
    for (const QString &k : kAddress)
        if (filled(u, k))
            return true;
    return false;
}

Reply unauthenticated(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "Please sign in first"}, {"ar", "يرجى تسجيل الدخول أولاً"}}));
}

Reply update(DevServer &s, const Request &r)
{
    const int i = findByToken(s, r);
    if (i < 0)
        return unauthenticated(r);
    QJsonArray all = users(s);
    const QJsonObject before = all.at(i).toObject();
    QJsonObject u = before;
    QJsonObject reply;
    if (r.header("Content-Type").startsWith("multipart/form-data")) {
        // Only the fields named below are taken from a form; the category ids are stored as
        // numbers, the rest as text.
        const QHash<QString, QString> f = r.formFields();
        for (const char *key : {"first_name", "father_name", "last_name", "email", "phone", "phone_code"})
            if (f.contains(QLatin1String(key)))
                u.insert(QLatin1String(key), f.value(QLatin1String(key)));
        for (const char *key : {"first_category_id", "second_category_id", "third_category_id"})
            if (f.contains(QLatin1String(key)))
                u.insert(QLatin1String(key), f.value(QLatin1String(key)).toLongLong());
        if (f.contains(QStringLiteral("image"))) {
            u.insert(QStringLiteral("has_media"), true);
            u.insert(QStringLiteral("picture_changed"), true);
        }
        // Compared with `before`, since `u` already holds the new values here. A new country code
        // alone also counts as a changed phone.
        if (f.contains(QStringLiteral("phone"))
            && (f.value(QStringLiteral("phone")) != before.value(QStringLiteral("phone")).toString()
                || f.value(QStringLiteral("phone_code")) != before.value(QStringLiteral("phone_code")).toString()))
            reply.insert(QStringLiteral("phone_changed"), true);
        if (f.contains(QStringLiteral("email"))
            && f.value(QStringLiteral("email")) != before.value(QStringLiteral("email")).toString())
            reply.insert(QStringLiteral("email_activation_code"), code(s));
    } else {
        const QJsonObject b = r.jsonBody();
        // Every key of a JSON body is taken over, most as text: a 2 becomes "2". The country and
        // city_id must be JSON numbers, because toInteger gives 0 for a text. A birthday
        // "2001/5/9" is stored as "2001-05-09"; one that does not parse becomes empty and so
        // counts as not filled.
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() == QLatin1String("country"))
                u.insert(it.key(), QString::number(it.value().toInteger())); // the record keeps it as text
            else if (it.key() == QLatin1String("city_id"))
                u.insert(it.key(), it.value().toInteger());
            else if (it.key() == QLatin1String("birthday"))
                u.insert(it.key(),
                         QDate::fromString(it.value().toString(), QStringLiteral("yyyy/M/d")).toString(Qt::ISODate));
            else
                u.insert(it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString());
        }
        if (b.contains(QStringLiteral("secondary_phone"))
            && b.value(QStringLiteral("secondary_phone")).toString()
                   != before.value(QStringLiteral("secondary_phone")).toString())
            reply.insert(QStringLiteral("secondary_activation_code"), code(s));
    }
    int coins = 0;
    const bool pictureBefore = before.value(QStringLiteral("has_media")).toBool();
    if (!pictureBefore && u.value(QStringLiteral("has_media")).toBool())
        coins += fieldCoins(s, "image");
    for (const char *field : {"email", "secondary_phone", "birthday", "gender"})
        if (!filled(before, QLatin1String(field)) && filled(u, QLatin1String(field)))
            coins += fieldCoins(s, field);
    // The address earns once as a group: street and floor sent together pay one reward, and a flat
    // added later pays none.
    if (!anyAddress(before) && anyAddress(u))
        coins += fieldCoins(s, "address");
    // Earned on crossing the length: going from 240 to 241 characters pays, from 241 to 300 does
    // not.
    if (before.value(QStringLiteral("bio")).toString().size() <= 240
        && u.value(QStringLiteral("bio")).toString().size() > 240)
        coins += fieldCoins(s, "bio");
    u.remove(QStringLiteral("picture_changed"));
    all.replace(i, u);
    s.state().insert(kUsers, all);
    // The password leaves only this copy; the stored record keeps it. The codes and the phone mark
    // go the other way, into the reply but not into the record.
    QJsonObject shown = u;
    shown.remove(QStringLiteral("password"));
    for (auto it = reply.begin(); it != reply.end(); ++it)
        shown.insert(it.key(), it.value());
    QJsonObject data{{QStringLiteral("user"), shown}};
    if (coins != 0)
        data.insert(QStringLiteral("coins"), coins);
    return ok(data, pick(r, QJsonObject{{"en", "Profile updated"}, {"ar", "تم تحديث الملف الشخصي"}}));
}

Reply wrongCode(const Request &r)
{
    return fail(pick(r, QJsonObject{{"en", "The code is not correct"}, {"ar", "الرمز غير صحيح"}}));
}

// The code must come as a JSON text, as toString gives an empty string for a number.
Reply verifyPhone(DevServer &s, const Request &r)
{
    if (findByToken(s, r) < 0)
        return unauthenticated(r);
    if (r.jsonBody().value(QStringLiteral("activation_code")).toString() != code(s))
        return wrongCode(r);
    return ok(QJsonObject{}, pick(r, QJsonObject{{"en", "Phone verified"}, {"ar", "تم تأكيد الهاتف"}}));
}

Reply verifyCode(DevServer &s, const Request &r)
{
    if (findByToken(s, r) < 0)
        return unauthenticated(r);
    if (r.jsonBody().value(QStringLiteral("activation_code")).toString() != code(s))
        return wrongCode(r);
    return ok(QJsonObject{}, pick(r, QJsonObject{{"en", "Verified"}, {"ar", "تم التأكيد"}}));
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("POST"), QStringLiteral("user/update"), update},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/verify_phone_profile"), verifyPhone},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("user/verify_code"), verifyCode}, )
}
