/*
 * Works out card values from a course or package row and writes them into the same map under new
 * keys. The chip, the cart button's visibility and the discount flags share a few tests of the raw
 * fields, mainly bought, for sale and a price that reads as zero. The fill functions never
 * overwrite a field they read, so filling a row again after a raw field changed gives fresh
 * results.
 */
#include "student/catalogue/CardRoles.h"

#include "core/values/Name.h"

#include <cmath>

namespace cardroles {

bool priceIsZero(const QVariant &text)
{
    bool ok = false;
    const double v = text.toString().trimmed().toDouble(&ok);
    // Empty text fails the conversion, so a row without a price gets the Price chip, not Free.
    return ok && v == 0.0;
}

QString twoDecimals(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return text;
    return QString::number(v, 'f', 2);
}

QString translatedName(const QVariant &name)
{
    // Plain text must be caught first: as a map it would be empty and the name would be lost.
    if (name.typeId() == QMetaType::QString)
        return name.toString();
    const QVariantMap m = name.toMap();
    return Name{m.value(QStringLiteral("ar")).toString(), m.value(QStringLiteral("en")).toString()}.translated();
}

namespace {
bool isOne(const QVariantMap &record, const char *key) { return record.value(QLatin1String(key)).toInt() == 1; }

bool purchased(const QVariantMap &r)
{
    // Anything other than 0 counts as bought.
    const QVariant v = r.value(QStringLiteral("is_purchased"));
    // 2 or -1 counts as bought; text that is no integer converts to 0 and does not.
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

QString percent(const QVariantMap &r)
{
    return QStringLiteral("(-") + r.value(QStringLiteral("discount_percentage")).toString() + QStringLiteral("%)");
}

bool noDiscount(const QVariantMap &r)
{
    return r.value(QStringLiteral("discount_percentage")).toString() == QLatin1String("0") || purchased(r);
}

int courseChip(const QVariantMap &c)
{
    // Tested before `for_sale`, so a bought course that is no longer sold reads Subscribed, not
    // Hidden.
    if (purchased(c))
        return Subscribed;
    if (!isOne(c, "for_sale"))
        return Hidden;
    return priceIsZero(c.value(QStringLiteral("price"))) ? Free : Price;
}

int packageChip(const QVariantMap &p)
{
    // Packages have no `for_sale` test and are never Hidden; Free depends on `old_price`, not on
    // `price`.
    if (purchased(p))
        return Subscribed;
    return priceIsZero(p.value(QStringLiteral("old_price"))) ? Free : Price;
}
} // namespace

bool courseClosed(const QVariantMap &c) { return isOne(c, "is_locked") || isOne(c, "is_blocked"); }

int courseCartAction(const QVariantMap &c)
{
    // The order decides: closed beats everything, and a course already in the cart gives Remove
    // even when it has add-ons.
    if (courseClosed(c))
        return Nothing;
    if (c.value(QStringLiteral("in_cart")).toInt() != 0)
        return Remove;
    if (!c.value(QStringLiteral("add_ons")).toList().isEmpty())
        return OpenPicker;
    return Add;
}

QList<QByteArray> courseRoleNames()
{
    // Keep these names equal to the keys fillCourse inserts; addCourseRoles hands both to the list
    // together.
    return {"closed",       "showsCart", "chip",         "shownPrice", "homeDiscount",
            "listDiscount", "oldPrice",  "discountText", "cartAction"};
}

void fillCourse(QVariantMap &c)
{
    const int chip = courseChip(c);
    const QVariant after = c.value(QStringLiteral("price_after_discount"));
    const bool afterPresent = after.isValid() && !after.isNull();
    c.insert(QStringLiteral("closed"), courseClosed(c));
    c.insert(QStringLiteral("showsCart"),
             isOne(c, "for_sale") && !purchased(c) && !priceIsZero(c.value(QStringLiteral("price"))));
    c.insert(QStringLiteral("chip"), chip);
    c.insert(QStringLiteral("shownPrice"),
             twoDecimals((afterPresent ? after : c.value(QStringLiteral("price"))).toString()));
    // Off the home feed the struck-through price stands beside a price chip only.
    c.insert(QStringLiteral("homeDiscount"), !noDiscount(c) && isOne(c, "for_sale"));
    // With `for_sale` 1, price "0" and discount "10" on a course not bought, the chip is Free:
    // `homeDiscount` is true and this is false.
    c.insert(QStringLiteral("listDiscount"), !noDiscount(c) && chip == Price);
    c.insert(QStringLiteral("oldPrice"), twoDecimals(c.value(QStringLiteral("price")).toString()));
    c.insert(QStringLiteral("discountText"), percent(c));
    c.insert(QStringLiteral("cartAction"), courseCartAction(c));
}

QList<QByteArray> packageRoleNames()
{
    return {"showsCart",    "chip",     "shownPrice",   "homeDiscount",
            "listDiscount", "oldPrice", "discountText", "showsBadge"};
}

void fillPackage(QVariantMap &p)
{
    const int chip = packageChip(p);
    const bool discount =
        p.value(QStringLiteral("discount_percentage")).toString() != QLatin1String("0") && !purchased(p);
    const QVariant expiry = p.value(QStringLiteral("expired_at"));
    p.insert(QStringLiteral("showsCart"), !purchased(p) && !priceIsZero(p.value(QStringLiteral("old_price"))));
    p.insert(QStringLiteral("chip"), chip);
    // Package prices keep their text: "12.5" stays "12.5", where a course would show "12.50".
    p.insert(QStringLiteral("shownPrice"), p.value(QStringLiteral("price")).toString());
    p.insert(QStringLiteral("homeDiscount"), discount);
    p.insert(QStringLiteral("listDiscount"), discount && chip == Price);
    p.insert(QStringLiteral("oldPrice"), p.value(QStringLiteral("old_price")).toString());
    p.insert(QStringLiteral("discountText"), percent(p));
    p.insert(QStringLiteral("showsBadge"), expiry.isValid() && !expiry.isNull());
}

} // namespace cardroles
