#include "student/home/coupons/HomeCouponRules.h"

#include "core/utils/RichText.h"
#include "core/utils/Translation.h"

#include <QUrl>
#include <cmath>
#include <optional>

namespace {
// is_fixed as sent: nothing when absent or not a number.
std::optional<qint64> fixedOf(const QVariantMap &coupon)
{
    const QVariant v = coupon.value(QStringLiteral("is_fixed"));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return v.isValid() && !v.isNull() && ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

QString HomeCouponRules::stripUnit(const QVariantMap &coupon)
{
    return fixedOf(coupon) == 1 ? translate(QStringLiteral("KD")) : QStringLiteral("%");
}

QString HomeCouponRules::sheetUnit(const QVariantMap &coupon)
{
    return fixedOf(coupon) == 0 ? QStringLiteral("%") : QStringLiteral("KD");
}

QString HomeCouponRules::stripText(const QVariantMap &coupon, const QString &title)
{
    return coupon.value(QStringLiteral("amount")).toString() + QLatin1Char(' ') + stripUnit(coupon) + QLatin1Char(' ')
           + title;
}

int HomeCouponRules::dashCount(double windowWidth, bool largeScreen)
{
    if (!(windowWidth > 0))
        return 0;
    return int(std::floor(windowWidth / (largeScreen ? 95.0 : 70.0)));
}

QString HomeCouponRules::descriptionHtml(const QString &description)
{
    QString text = description;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<p>"));
    return RichText::fromServerHtml(text);
}

bool HomeCouponRules::openLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return RichText::openLink(link);
}
