/*
 * Checks and reshapes the text of the course form's fields, each function working from its
 * arguments alone. amount() is the single reading of a money text, and the price, discount and
 * sending rules build on it, so a change there moves them all. The error functions return a
 * translated message, or an empty string when the text passes.
 */
#include "teacher/course/forms/CourseFormRules.h"

#include "core/utils/Translation.h"
#include "core/utils/Validator.h"

#include <QRegularExpression>
#include <QUrl>

namespace courseform {

std::optional<double> amount(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // Guards against a digit run too large for a double, which matches the pattern but fails to
    // convert.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

PriceReading readPrice(const QString &text)
{
    const auto value = amount(text);
    if (!value)
        return PriceReading::Unread;
    return *value == 0 ? PriceReading::Free : PriceReading::Paid;
}

QString priceError(const QString &price)
{
    // A null string is the validator's pass, hence isNull(); only then is the text read as a
    // number.
    const QString required = Validator::validateprice(price);
    if (!required.isNull())
        return required;
    return amount(price) ? QString() : translate(QStringLiteral("Enter a valid price"));
}

QString discountError(const QString &discount, const QString &price, const char *aboveKey)
{
    if (discount.isEmpty())
        return {};
    const auto value = amount(discount);
    if (!value)
        return translate(QStringLiteral("Enter a valid price"));
    if (*value == 0)
        return translate(QStringLiteral("Price After discount Not Equal 0"));
    // With price "100", "120" fails and "100" passes. An unreadable price skips the comparison, as
    // priceError() reports it.
    const auto full = amount(price);
    if (full && *value > *full)
        return translate(QLatin1String(aboveKey));
    return {};
}

// "1.2." becomes "1.2", "5." stays so that decimals can follow, and ".5" becomes "".
QString moneyInput(const QString &text)
{
    if (text.startsWith(QLatin1Char('.')))
        return {};
    if (text.endsWith(QLatin1Char('.')) && text.count(QLatin1Char('.')) > 1)
        return text.chopped(1);
    return text;
}

QString whatsappError(const QString &link)
{
    if (link.isEmpty())
        return {};
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool ok =
        url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
    return ok ? QString() : translate(QStringLiteral("Enter a valid link"));
}

QString orOther(const QString &text, const QString &other) { return text.isEmpty() ? other : text; }

QString discountToSend(const QString &discount, const QString &price)
{
    if (discount.isEmpty() || discount == price)
        return QStringLiteral("0");
    // Compares as numbers too, so "100.0" against "100" is sent as "0", while "80" goes as typed.
    const auto value = amount(discount);
    const auto full = amount(price);
    return value && full && *value == *full ? QStringLiteral("0") : discount;
}

QString attendanceToSend(const QString &price) { return price.isEmpty() ? QStringLiteral("0") : price; }

bool isServerAddress(const QString &media) { return media.contains(QLatin1String("http")); }

// Without a "/" lastIndexOf() gives -1, so mid(0) returns the whole text.
QString introName(const QString &intro) { return intro.mid(intro.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace courseform
