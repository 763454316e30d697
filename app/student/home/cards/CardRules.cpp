#include "student/home/cards/CardRules.h"

#include "core/utils/Translation.h"

#include <QUrl>
#include "core/values/Name.h"

#include <cmath>

namespace cards {

bool priceIsZero(const QVariant &text)
{
    bool ok = false;
    const double v = text.toString().trimmed().toDouble(&ok);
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

bool isOne(const QVariantMap &record, const char *key) { return record.value(QLatin1String(key)).toInt() == 1; }

QString translatedName(const QVariant &name)
{
    if (name.typeId() == QMetaType::QString)
        return name.toString();
    const QVariantMap m = name.toMap();
    return Name{m.value(QStringLiteral("ar")).toString(), m.value(QStringLiteral("en")).toString()}.translated();
}

namespace {
QString kd(const QString &amount) { return amount + QLatin1Char(' ') + translate(QStringLiteral("KD")); }

bool purchased(const QVariantMap &r)
{
    // Anything other than 0 counts as bought.
    const QVariant v = r.value(QStringLiteral("is_purchased"));
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

QString percent(const QVariantMap &r)
{
    return QStringLiteral("(-") + r.value(QStringLiteral("discount_percentage")).toString() + QStringLiteral("%)");
}
} // namespace
} // namespace cards

using namespace cards;

bool CourseCardRules::isClosed(const QVariantMap &c) { return isOne(c, "is_locked") || isOne(c, "is_blocked"); }

bool CourseCardRules::showsCart(const QVariantMap &c)
{
    return isOne(c, "for_sale") && !purchased(c) && !priceIsZero(c.value(QStringLiteral("price")));
}

int CourseCardRules::chip(const QVariantMap &c)
{
    if (purchased(c))
        return Subscribed;
    if (!isOne(c, "for_sale"))
        return Hidden;
    return priceIsZero(c.value(QStringLiteral("price"))) ? Free : Price;
}

QString CourseCardRules::shownPrice(const QVariantMap &c)
{
    const QVariant after = c.value(QStringLiteral("price_after_discount"));
    const bool present = after.isValid() && !after.isNull();
    return twoDecimals((present ? after : c.value(QStringLiteral("price"))).toString());
}

QString CourseCardRules::chipText(const QVariantMap &c)
{
    switch (chip(c)) {
    case Subscribed: return translate(QStringLiteral("Subscribed"));
    case Price: return kd(shownPrice(c));
    case Free: return translate(QStringLiteral("Free"));
    default: return {};
    }
}

bool CourseCardRules::showsDiscount(const QVariantMap &c, bool fromHome)
{
    if (c.value(QStringLiteral("discount_percentage")).toString() == QLatin1String("0") || purchased(c))
        return false;
    // Off the home feed it stands beside a price chip only.
    return fromHome ? isOne(c, "for_sale") : chip(c) == Price;
}

QString CourseCardRules::oldPriceText(const QVariantMap &c)
{
    return kd(twoDecimals(c.value(QStringLiteral("price")).toString()));
}

QString CourseCardRules::discountText(const QVariantMap &c) { return percent(c); }

bool CourseCardRules::teacherChipFixed(const QString &firstName, const QString &lastName)
{
    return firstName.size() + lastName.size() >= 18;
}

int CourseCardRules::cartAction(const QVariantMap &c)
{
    if (isClosed(c))
        return Nothing;
    if (c.value(QStringLiteral("in_cart")).toInt() != 0)
        return Remove;
    if (!c.value(QStringLiteral("add_ons")).toList().isEmpty())
        return OpenPicker;
    return Add;
}

QString CourseCardRules::shortCourseName(const QString &name)
{
    const qsizetype close = name.indexOf(QLatin1Char(')'));
    if (close < 0)
        return name;
    const QString before = name.left(close);
    const qsizetype open = before.lastIndexOf(QLatin1Char('('));
    return open < 0 ? before : before.mid(open + 1);
}

bool PackageCardRules::showsCart(const QVariantMap &p)
{
    return !purchased(p) && !priceIsZero(p.value(QStringLiteral("old_price")));
}

int PackageCardRules::chip(const QVariantMap &p)
{
    if (purchased(p))
        return CourseCardRules::Subscribed;
    return priceIsZero(p.value(QStringLiteral("old_price"))) ? CourseCardRules::Free : CourseCardRules::Price;
}

QString PackageCardRules::chipText(const QVariantMap &p)
{
    switch (chip(p)) {
    case CourseCardRules::Subscribed: return translate(QStringLiteral("Subscribed"));
    case CourseCardRules::Price: return kd(p.value(QStringLiteral("price")).toString());
    default: return translate(QStringLiteral("Free"));
    }
}

bool PackageCardRules::showsDiscount(const QVariantMap &p)
{
    return p.value(QStringLiteral("discount_percentage")).toString() != QLatin1String("0") && !purchased(p);
}

QString PackageCardRules::oldPriceText(const QVariantMap &p)
{
    return kd(p.value(QStringLiteral("old_price")).toString());
}

QString PackageCardRules::discountText(const QVariantMap &p) { return percent(p); }

bool PackageCardRules::showsBadge(const QVariantMap &p)
{
    const QVariant v = p.value(QStringLiteral("expired_at"));
    return v.isValid() && !v.isNull();
}

QStringList PackageCardRules::badgeParts(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return {two(s / 86400), two((s / 3600) % 24), two((s / 60) % 60)};
}
