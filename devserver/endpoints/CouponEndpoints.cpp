/*
 * Serves a coupons page whose friends coupons come from two sources: a built-in pair made afresh
 * for each request and a list kept in the run's state. Creating a coupon draws an id from a stored
 * counter and puts the result at the front of that list. The listing and the single lookup both
 * read the created ones first and then append the built-in pair, so a new coupon shows up in both
 * at once.
 */
#include "DevServer.h"
#include "Pictures.h"

// The coupons page: own coupons with and without an expiry date, friends
// coupons with registered and withdrawn students, one coupon's details, and
// creation, which adds the new coupon to this run's friends coupons.
namespace devserver {
namespace {
QJsonObject student(const Request &r, qint64 id, const QString &first, const QString &last, const QJsonValue &withdrawn)
{
    QJsonObject s{{QStringLiteral("first_name"), first},
                  {QStringLiteral("last_name"), last},
                  {QStringLiteral("image"), pictureUrl(r, QStringLiteral("user"), id)}};
    // Leaves the key out only for an undefined value; 0, 1 and null are written as given.
    if (!withdrawn.isUndefined())
        s.insert(QStringLiteral("is_withdrawn"), withdrawn);
    return s;
}

// The students_number text is computed, not passed: FRIENDS3 has 2 left and 3 students, so it
// reads "5". Withdrawn students count too, because the array's size is used.
QJsonObject friendsCoupon(qint64 id, const QString &code, int left, const QJsonArray &students)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("code"), code},
            {QStringLiteral("amount"), QStringLiteral("3.000")},
            {QStringLiteral("for_friends"), 1},
            {QStringLiteral("students_left"), left},
            {QStringLiteral("students_number"), QStringLiteral("%1").arg(left + students.size())},
            {QStringLiteral("students"), students}};
}

// FRIENDS3 (21): one student in, one gone, one whose state the server left out; GROUP5 (22): nobody yet.
QJsonArray builtInFriendsCoupons(const Request &r)
{
    return {friendsCoupon(21, QStringLiteral("FRIENDS3"), 2,
                          QJsonArray{student(r, 102, QStringLiteral("Huda"), QStringLiteral("Fahad"), 0),
                                     student(r, 103, QStringLiteral("Salem"), QStringLiteral("Nasser"), 1),
                                     student(r, 104, QStringLiteral("مريم"), QStringLiteral("علي"), QJsonValue())}),
            friendsCoupon(22, QStringLiteral("GROUP5"), 5, QJsonArray{})};
}

// Before the first creation the key is absent and this gives an empty array. The result is a copy,
// so a change to it must be stored back.
QJsonArray createdCoupons(DevServer &s) { return s.state().value(QStringLiteral("created_friends_coupons")).toArray(); }

Reply separatedCoupons(DevServer &s, const Request &r)
{
    QJsonArray friends = createdCoupons(s);
    for (const QJsonValue &v : builtInFriendsCoupons(r))
        friends.append(v);
    return ok(QJsonObject{{QStringLiteral("coupons"),
                           QJsonArray{QJsonObject{{QStringLiteral("id"), 15},
                                                  {QStringLiteral("code"), QStringLiteral("SAVE10")},
                                                  {QStringLiteral("amount"), QStringLiteral("10.000")},
                                                  {QStringLiteral("for_friends"), 0},
                                                  {QStringLiteral("expires_at"), QStringLiteral("2027-01-31")}},
                                      QJsonObject{{QStringLiteral("id"), 17},
                                                  {QStringLiteral("code"), QStringLiteral("WELCOME")},
                                                  {QStringLiteral("amount"), QStringLiteral("5.000")},
                                                  {QStringLiteral("for_friends"), 0}}}},
                          {QStringLiteral("friends_coupons"), friends},
                          {QStringLiteral("cart_count"), 2}});
}

Reply friendCoupon(DevServer &s, const Request &r)
{
    bool ok_ = false;
    const qint64 id = r.query.queryItemValue(QStringLiteral("coupon_id")).toLongLong(&ok_);
    QJsonArray all = createdCoupons(s);
    for (const QJsonValue &v : builtInFriendsCoupons(r))
        all.append(v);
    // ok_ keeps a missing or non-numeric coupon_id, which converts to 0, from being matched as an
    // id; such a request ends in the refusal below.
    for (const QJsonValue &v : all)
        if (ok_ && v.toObject().value(QStringLiteral("id")).toInteger() == id)
            return ok(v);
    return fail(pick(r, QJsonObject{{"en", "No such coupon"}, {"ar", "لا يوجد كوبون كهذا"}}));
}

Reply createFriendsCoupon(DevServer &s, const Request &)
{
    // Starts at 31 when no counter is stored, giving the code FR31. Counting up from there stays
    // clear of the built-in ids 21 and 22, which friendCoupon searches in the same list.
    const qint64 id = s.state().value(QStringLiteral("last_friends_coupon")).toInteger(30) + 1;
    s.state().insert(QStringLiteral("last_friends_coupon"), id);
    const QJsonObject created = friendsCoupon(id, QStringLiteral("FR%1").arg(id), 3, QJsonArray{});
    QJsonArray list = createdCoupons(s);
    list.prepend(created);
    // Without storing the list back, the coupon would be returned once and then be unknown to
    // separatedCoupons and friendCoupon.
    s.state().insert(QStringLiteral("created_friends_coupons"), list);
    return ok(created);
}
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("GET"), QStringLiteral("user/my_separated_coupons"), separatedCoupons},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("coupon/friend_coupon"), friendCoupon},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("coupon/create_friends_coupon"),
                             createFriendsCoupon}, )
} // namespace devserver
