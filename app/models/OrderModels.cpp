/*
 * Maps orders, countries, cities and pickup locations to JSON through static rule tables, and
 * builds the JSON of a delivery address by hand. AddressModel has no table: toMap() decides for
 * each member whether it is sent, and toJson() turns that object into bytes.
 */
#include "models/OrderModels.h"

namespace models::order {

using namespace ::models::rules;

const Schema<Order> &Order::schema()
{
    static const Schema<Order> s{{
                                     field<&Order::paymentLink, Text>("payment_link"),
                                     field<&Order::coins, Int>("coins"),
                                     field<&Order::orderIds, List<qint64>>("order_ids"),
                                     field<&Order::isFriendCoupon, Int>("is_friend_coupon"),
                                 },
                                 {"payment_link", "coins", "order_ids", "is_friend_coupon"}};
    return s;
}

const Schema<Country> &Country::schema()
{
    // Country::name() falls back to ar when en is null, not when it is merely empty, so the text
    // this rule stores for en decides which language is shown.
    static const Schema<Country> s{{
                                       field<&Country::en, TextOrEmpty>("en"),
                                       field<&Country::ar, TextOrEmpty>("ar"),
                                       field<&Country::id, Int>("id"),
                                   },
                                   {"en", "ar", "id"}};
    return s;
}

const Schema<City> &City::schema()
{
    static const Schema<City> s{{
                                    field<&City::en, TextOrEmpty>("en"),
                                    field<&City::ar, TextOrEmpty>("ar"),
                                    field<&City::id, Int>("id"),
                                },
                                {"en", "ar", "id"}};
    return s;
}

const Schema<Locations> &Locations::schema()
{
    // The member is longValue because long is a C++ keyword. The member open has no entry here: it
    // is display state and no part of the record's JSON.
    static const Schema<Locations> s{{
                                         field<&Locations::id, Int>("id"),
                                         field<&Locations::name, Text>("name"),
                                         field<&Locations::address, Text>("address"),
                                         field<&Locations::phone, Text>("phone"),
                                         field<&Locations::notes, Text>("notes"),
                                         field<&Locations::longValue, Text>("long"),
                                         field<&Locations::lat, Text>("lat"),
                                     },
                                     {"id", "name", "long", "address", "phone", "notes", "lat"}};
    return s;
}

Json AddressModel::toMap() const
{
    // Starting from an object rather than a default Json makes an address with nothing set come
    // out as {} and not as null.
    Json out = Json::object();
    // Leaves out a text that is unset or empty, so a blank form field sends no key at all.
    const auto text = [&out](const char *key, const std::optional<QString> &v) {
        if (v && !v->isEmpty())
            out[key] = v->toStdString();
    };
    text("building_number", buildingNumber);
    // Tests whether the id is set, not its value: a cityId of 0 is still sent.
    if (cityId)
        out["city_id"] = *cityId;
    text("street", street);
    text("flat", flat);
    text("floor", floor);
    text("avenue", avenue);
    // Does not go through the helper above: a phone that is set but empty is sent as an empty
    // text, while an empty street is dropped.
    if (shippingPhone)
        out["shipping_phone"] = shippingPhone->toStdString();
    text("note", note);
    return out;
}

QByteArray AddressModel::toJson() const { return toBytes(toMap()); }

} // namespace models::order
