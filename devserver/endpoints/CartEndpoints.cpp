#include "DevServer.h"

#include <QJsonDocument>

// The cart of this run, the favourites with the follow toggle and the
// subscriptions (data/cart.json, favorites.json, subscriptions.json).
// An item's university comes from cart.json, else from the visitor's
// `second_category_id`, else it is the demo's default one; a cart of one university refuses another's (407)
// unless the add says `ignore_semester_diff` 1, which empties it first.
namespace devserver {
namespace {
QJsonObject cartData(DevServer &s) { return s.data(QStringLiteral("cart.json")).toObject(); }

QJsonArray items(DevServer &s) { return s.state().value(QStringLiteral("cart")).toArray(); }

QString key(const QString &type, qint64 id) { return type + QLatin1Char(':') + QString::number(id); }

qint64 universityOf(DevServer &s, const QJsonObject &body)
{
    const QJsonValue u =
        cartData(s)
            .value(QStringLiteral("universities"))
            .toObject()
            .value(key(body.value(QStringLiteral("type")).toString(), body.value(QStringLiteral("id")).toInteger()));
    if (u.isDouble())
        return u.toInteger();
    const QJsonValue asked = body.value(QStringLiteral("second_category_id"));
    return asked.isDouble() ? asked.toInteger() : cartData(s).value(QStringLiteral("default_university")).toInteger();
}

QJsonArray packageCourses(DevServer &s, qint64 id)
{
    return cartData(s).value(QStringLiteral("packages")).toObject().value(QString::number(id)).toArray();
}

QJsonObject marks(DevServer &s)
{
    return {{QStringLiteral("cart_count"), items(s).size()},
            {QStringLiteral("add_package_id"), QJsonValue::Null},
            {QStringLiteral("remove_package_id"), QJsonValue::Null},
            {QStringLiteral("add_package_courses_ids"), QJsonArray()},
            {QStringLiteral("remove_package_courses_ids"), QJsonArray()}};
}

Reply cartAdd(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    const qint64 university = universityOf(s, body);
    QJsonArray cart = items(s);
    if (body.value(QStringLiteral("ignore_semester_diff")).toInteger() == 1) {
        cart = {};
    } else {
        for (const QJsonValue &v : cart)
            if (v.toObject().value(QStringLiteral("university")).toInteger() != university)
                return fail(pick(r, QJsonObject{{"en", "Items from another university are in the cart"},
                                                {"ar", "توجد في السلة عناصر من جامعة أخرى"}}),
                            407);
    }
    for (const QJsonValue &v : cart)
        if (v.toObject().value(QStringLiteral("key")).toString() == key(type, id))
            return fail(pick(r, QJsonObject{{"en", "Already in the cart"}, {"ar", "موجود في السلة بالفعل"}}));
    cart.append(QJsonObject{{QStringLiteral("key"), key(type, id)}, {QStringLiteral("university"), university}});
    s.state().insert(QStringLiteral("cart"), cart);
    QJsonObject data = marks(s);
    if (type == QLatin1String("Package")) {
        data.insert(QStringLiteral("add_package_id"), id);
        data.insert(QStringLiteral("add_package_courses_ids"), packageCourses(s, id));
    }
    return ok(data, pick(r, QJsonObject{{"en", "Added to the cart"}, {"ar", "تمت الإضافة إلى السلة"}}));
}

Reply cartRemove(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QString type = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toInteger();
    QJsonArray cart = items(s);
    if (type == QLatin1String("All")) {
        s.state().insert(QStringLiteral("cart"), QJsonArray());
        return ok(marks(s));
    }
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (cart.at(i).toObject().value(QStringLiteral("key")).toString() != key(type, id))
            continue;
        cart.removeAt(i);
        s.state().insert(QStringLiteral("cart"), cart);
        QJsonObject data = marks(s);
        if (type == QLatin1String("Package")) {
            data.insert(QStringLiteral("remove_package_id"), id);
            data.insert(QStringLiteral("remove_package_courses_ids"), packageCourses(s, id));
        }
        return ok(data);
    }
    Reply refused =
        fail(pick(r, QJsonObject{{"en", "This item is not in the cart"}, {"ar", "هذا العنصر غير موجود في السلة"}}));
    // The badge still comes with a refusal.
    QJsonObject envelope = QJsonDocument::fromJson(refused.body).object();
    envelope.insert(QStringLiteral("data"), marks(s));
    refused.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    return refused;
}

QJsonObject favourites(DevServer &s)
{
    if (!s.state().contains(QStringLiteral("favorites")))
        s.state().insert(QStringLiteral("favorites"), s.data(QStringLiteral("favorites.json")).toObject());
    return s.state().value(QStringLiteral("favorites")).toObject();
}

QJsonArray without(const QJsonArray &list, qint64 id)
{
    QJsonArray out;
    for (const QJsonValue &v : list)
        if (v.toObject().value(QStringLiteral("id")).toInteger() != id)
            out.append(v);
    return out;
}

Reply favoritesGet(DevServer &s, const Request &) { return ok(favourites(s)); }

// The server flips the mark; the demo only ever takes entries out.
Reply favoritesPost(DevServer &s, const Request &r)
{
    const QJsonObject body = r.jsonBody();
    const QString kind = body.value(QStringLiteral("type")).toString();
    const qint64 id = body.value(QStringLiteral("id")).toString().toLongLong();
    const QString listKey = kind == QLatin1String("course")       ? QStringLiteral("courses")
                            : kind == QLatin1String("sub_course") ? QStringLiteral("sub_courses")
                                                                  : QStringLiteral("lectures");
    QJsonObject f = favourites(s);
    f.insert(listKey, without(f.value(listKey).toArray(), id));
    s.state().insert(QStringLiteral("favorites"), f);
    return ok(QJsonValue::Null, pick(r, QJsonObject{{"en", "Favourites updated"}, {"ar", "تم تحديث المفضلة"}}));
}

Reply follow(DevServer &s, const Request &r)
{
    const qint64 id = r.param("id").toLongLong();
    QJsonObject f = favourites(s);
    QJsonObject following = s.state().value(QStringLiteral("following")).toObject();
    const bool now = !following.value(QString::number(id)).toBool(true);
    following.insert(QString::number(id), now);
    s.state().insert(QStringLiteral("following"), following);
    if (!now)
        f.insert(QStringLiteral("teachers"), without(f.value(QStringLiteral("teachers")).toArray(), id));
    s.state().insert(QStringLiteral("favorites"), f);
    return ok(QJsonObject{{QStringLiteral("is_following"), now ? 1 : 0}});
}

Reply mySubscriptions(DevServer &s, const Request &) { return ok(s.data(QStringLiteral("subscriptions.json"))); }
} // namespace

DEVSERVER_ENDPOINTS(Endpoint{QStringLiteral("POST"), QStringLiteral("cart/add"), cartAdd},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("cart/remove"), cartRemove},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("favorites"), favoritesGet},
                    Endpoint{QStringLiteral("POST"), QStringLiteral("favorites"), favoritesPost},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("teachers/follow/{id}"), follow},
                    Endpoint{QStringLiteral("GET"), QStringLiteral("my_subscriptions"), mySubscriptions}, )
} // namespace devserver
