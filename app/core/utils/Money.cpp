/*
 * Calculates with amounts held as whole thousandths (fils), so no floating point enters. A rate is
 * an integer with a count of decimals: 0.3845 is 3845 with 4. Multiplying or dividing by a rate
 * goes through 128 bits, then rounds once to a multiple of the step, halves away from zero. The
 * text functions differ in how many of the three decimals they show.
 */
#include "core/utils/Money.h"

namespace {
// Quotient rounded to the nearest whole number, halves away from zero.
qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    // Division truncates towards zero and the remainder takes the numerator's sign. For -25 / 10,
    // q is -2 and r is -5; twice the magnitude reaches 10, so the result is -3, while 24 / 10
    // stays 2.
    const qint64 q = numerator / denominator;
    const qint64 r = numerator % denominator;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    if (twice < denominator)
        return q;
    return (numerator < 0) != (denominator < 0) ? q - 1 : q + 1;
}

// The same over 128 bits, for products of an amount and a rate.
__int128 roundedQuotient128(__int128 numerator, __int128 denominator)
{
    const __int128 q = numerator / denominator;
    const __int128 r = numerator % denominator;
    const __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice < denominator)
        return q;
    return (numerator < 0) != (denominator < 0) ? q - 1 : q + 1;
}

__int128 powerOf10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// More decimals than any rate the server writes, and safe in 128 bits.
constexpr int kMaxRateDecimals = 12;

// Enough for any price and far from the 64-bit limit.
constexpr int kMaxWholeDigits = 15;
} // namespace

// The whole text must be used up by a sign, digits and a fraction. "5." and ".5" pass; an empty
// text, "-", "." and anything with spaces give nullopt.
std::optional<Money> Money::parse(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    qint64 whole = 0;
    int wholeDigits = 0;
    // isDigit() also accepts the digits of other scripts; the limit of 128 leaves 0 to 9, which
    // subtracting u'0' relies on.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (wholeDigits == 0 && text[i] == u'0')
            ; // leading zeros do not count towards the limit
        else if (++wholeDigits > kMaxWholeDigits)
            return std::nullopt;
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    const bool hadWhole = i > wholeStart;
    qint64 fraction = 0; // fils
    bool hadFraction = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        int digits = 0;
        bool roundUp = false;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
            // The fourth decimal alone decides the rounding and later ones are only checked to be
            // digits: "1.2345" gives 1235 fils, "1.23449" gives 1234.
            const int d = text[i].unicode() - u'0';
            if (digits < 3)
                fraction = fraction * 10 + d;
            else if (digits == 3)
                roundUp = d >= 5;
            hadFraction = true;
        }
        for (; digits < 3; ++digits)
            fraction *= 10;
        // The fraction may reach 1000 here, as for "0.9996"; the sum below then carries it into
        // the whole part.
        if (roundUp)
            ++fraction;
    }
    if (i != text.size() || (!hadWhole && !hadFraction))
        return std::nullopt;
    const qint64 fils = whole * 1000 + fraction;
    return fromFils(negative ? -fils : fils);
}

std::optional<Money> Money::dividedBy(qint64 count, Step step) const
{
    if (count <= 0)
        return std::nullopt;
    const qint64 unit = qint64(step);
    // Dividing by count and step together rounds only once. With a step of 10 fils, 10000 / 3
    // becomes 10000 / 30, rounded to 333, times 10: 3330.
    return fromFils(roundedQuotient(m_fils, count * unit) * unit);
}

std::optional<Money::Rate> Money::Rate::parse(QStringView text)
{
    Rate rate;
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (point && ++rate.decimals > kMaxRateDecimals)
                return std::nullopt;
            // Checked before the next digit is added: a value up to 2^50 times ten still fits in
            // 64 bits.
            if (rate.units > (qint64(1) << 50))
                return std::nullopt;
            rate.units = rate.units * 10 + (c.unicode() - u'0');
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return rate;
}

Money Money::timesRate(Rate rate, Step step) const
{
    // With a step of 1 fils, 2500 fils at 0.3845 make 9612500 / 10000, which rounds to 961.
    const __int128 product = __int128(m_fils) * rate.units;
    const qint64 unit = qint64(step);
    return fromFils(qint64(roundedQuotient128(product, powerOf10(rate.decimals) * unit) * unit));
}

std::optional<Money> Money::dividedByRate(Rate rate, Step step) const
{
    if (!rate.isPositive())
        return std::nullopt;
    // (fils / 1000) / (units / 10^d) units, in thousandths: fils * 10^d / units.
    const qint64 unit = qint64(step);
    // Scaling up by the rate's decimals first keeps the division whole: 1000 fils at 0.25 make
    // 100000 / 25, so 4000 fils.
    const __int128 n = __int128(m_fils) * powerOf10(rate.decimals);
    return fromFils(qint64(roundedQuotient128(n, __int128(rate.units) * unit) * unit));
}

std::optional<qint64> Money::wholeUnitsAtRate(Rate rate) const
{
    if (!rate.isPositive())
        return std::nullopt;
    // This truncates instead of rounding, so only complete units count: 5000 fils at 1.5 make
    // 50000 / 15000, which gives 3.
    const __int128 n = __int128(m_fils) * powerOf10(rate.decimals);
    return qint64(n / (__int128(rate.units) * 1000));
}

Money Money::roundedToCents() const { return fromFils(roundedQuotient(m_fils, 10) * 10); }

QString Money::written(int decimals) const
{
    const qint64 magnitude = m_fils < 0 ? -m_fils : m_fils;
    QString out = QString::number(magnitude / 1000);
    if (decimals > 0) {
        // Padding keeps the zeros of a small remainder, so 1005 fils read 1.005. left() cuts
        // without rounding, so callers round first or ask for enough decimals.
        const QString thousandths = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
        out += QLatin1Char('.') + thousandths.left(decimals);
    }
    // The sign comes from the amount, since the whole part of -500 fils is 0 and would lose it.
    return m_fils < 0 ? QLatin1Char('-') + out : out;
}

// Rounding comes before the sign is chosen, so -4 fils read "0.00" without a minus.
QString Money::toTwoDecimals() const { return roundedToCents().written(2); }

QString Money::toShortText() const
{
    const qint64 magnitude = m_fils < 0 ? -m_fils : m_fils;
    // Shows the fewest decimals that lose nothing, but at least one: 2000 gives "2.0", 1250 "1.25"
    // and 1255 "1.255".
    const int decimals = magnitude % 10 != 0 ? 3 : magnitude % 100 != 0 ? 2 : 1;
    return written(decimals);
}

QString Money::toPriceText() const
{
    const qint64 magnitude = m_fils < 0 ? -m_fils : m_fils;
    // Two decimals unless the last fils digit would be lost: 1500 gives "1.50", 1255 "1.255".
    return magnitude % 10 != 0 ? written(3) : written(2);
}
