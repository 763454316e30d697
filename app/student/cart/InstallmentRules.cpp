/*
 * Decides the texts and visibility flags of the installment plan views. The functions in plan do
 * the work on loosely typed records, where a value may be a text, a number or absent, so they
 * first pass it through textOf or number. The InstallmentRules class at the end forwards QML calls
 * to them and turns the pay label into a map. No state is kept between calls.
 */
#include "student/cart/InstallmentRules.h"

#include "core/utils/Money.h"
#include "core/utils/Translation.h"

#include <QLocale>
#include <QRegularExpression>

namespace plan {
namespace {
// A text or a number as the server sent it.
QString textOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// Going through text lets strings and numeric variants share one path. No value means absent or
// unreadable, which callers treat differently from a real 0.
std::optional<double> number(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}
} // namespace

QString discountText(const QString &percentage)
{
    const auto d = number(percentage);
    if (!d || *d <= 0)
        return {};
    QString shown = QLocale::c().toString(*d, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 10 is "10", so ".0" is added to give "(-10.0%)"; 12.5 already has its
    // point. A form with an exponent is left alone, as ".0" after it would break the number.
    if (!shown.contains(QLatin1Char('.')) && !shown.contains(QLatin1Char('e')))
        shown += QStringLiteral(".0");
    return QStringLiteral("(-") + shown + QStringLiteral("%)");
}

bool positive(const QVariant &value)
{
    const auto d = number(value);
    return d && *d > 0;
}

bool declarationShown(const QVariantList &options)
{
    // This is a text comparison, so "0.0" or an absent percentage doesn't show the note, while a
    // numeric 0 does because it reads as "0".
    return options.size() == 1
           && textOf(options.first().toMap().value(QStringLiteral("discount_percentage"))) == QLatin1String("0");
}

bool customBoxShown(const QVariant &canChoose, int index, int installmentCount)
{
    return canChoose.toInt() == 1 && index != 0 && installmentCount > 1;
}

// Option 0 gets one row and option 2 gets three; a negative index, meaning no option, still gets
// one.
int placeholderRows(int index) { return std::max(0, index) + 1; }

QString filterAmount(const QString &previous, const QString &edited)
{
    QString kept;
    for (const QChar c : edited)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            kept += c;
    // The pattern accepts half-typed numbers such as "12." and ".5", so typing isn't blocked
    // midway. After "1.2", an edit to "1.2.3" fails and "1.2" stays. An emptied field is let
    // through before the pattern is tried.
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    if (!kept.isEmpty() && !decimal.match(kept).hasMatch())
        return previous;
    return kept;
}

QString rangeLine(const QString &min, const QString &max)
{
    return translate(QStringLiteral("theAmountOfMoneyCanBeFrom")) + QLatin1Char(' ') + min + QLatin1Char(' ')
           + translate(QStringLiteral("to")) + QLatin1Char(' ') + max;
}

QString scheduleDate(const QVariant &date)
{
    const QString d = textOf(date);
    return d.isEmpty() ? translate(QStringLiteral("Right Now")) : QStringLiteral("On ") + d;
}

QString twoDecimals(const QVariant &amount)
{
    const QString t = textOf(amount);
    const auto m = Money::parse(t);
    // Two decimals, three when the amount has fils: a dinar amount is never rounded away.
    return m ? m->toPriceText() : t;
}

bool startsAbove0(const QVariant &text)
{
    QString t = textOf(text);
    if (t.isEmpty())
        t = QStringLiteral("0.0");
    // Looking at the first character means "0.500" and "-5" fail while "12.000" passes. The
    // fallback above keeps front() from being called on an empty text.
    const QChar c = t.front();
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

bool selectorShown(const QVariantMap &option)
{
    return startsAbove0(option.value(QStringLiteral("total_after_discount")));
}

bool rowDiscountShown(const QVariantMap &option)
{
    return option.contains(QStringLiteral("discount_percentage"))
           && positive(option.value(QStringLiteral("discount_percentage")));
}

bool selectorDiscountShown(const QVariantMap &option, const QVariant &planTotal)
{
    // The totals are compared as text, so "100" and "100.000" count as different.
    return rowDiscountShown(option)
           && textOf(option.value(QStringLiteral("total_after_discount"))) != textOf(planTotal);
}

QString pageDate(const QVariant &date)
{
    QString d = textOf(date);
    if (d.isEmpty())
        return translate(QStringLiteral("Right Now"));
    // replace() edits the text in place, which is why d is a copy and not const.
    return translate(QStringLiteral("On")) + QLatin1Char(' ') + d.replace(QLatin1Char('-'), QLatin1Char('/'));
}

QString PayLabel::text(bool english) const
{
    if (empty)
        return {};
    if (english)
        return p + QStringLiteral("  ") + w + QLatin1Char(' ') + a + QStringLiteral(" KD");
    // The non-English form puts the currency before the amount.
    return p + QStringLiteral("  ") + w + QLatin1Char(' ') + QStringLiteral(" KD ") + a;
}

// The amount comes from the plan's first installment, while the wording depends on the selected
// option's total after discount. A plan without installments returns the default label, whose
// empty flag makes text() return nothing.
PayLabel payLabel(const QVariantMap &plan, const QVariantMap &selected)
{
    PayLabel label;
    const QVariantList list = plan.value(QStringLiteral("installments")).toList();
    if (list.isEmpty())
        return label;
    label.empty = false;
    QString after = textOf(selected.value(QStringLiteral("total_after_discount")));
    if (after.isEmpty())
        after = QStringLiteral("0.0");
    // A total starting with 0, or a missing one, drops the "Pay" part and uses "Pay Now" as the
    // word. For "45.000" the parts are "Pay" and then "All" for a single installment or
    // "installments" for more.
    const bool below1 = after.front() == QLatin1Char('0');
    label.p = below1 ? QString() : translate(QStringLiteral("Pay"));
    label.w = below1 ? translate(QStringLiteral("Pay Now"))
                     : translate(list.size() == 1 ? QStringLiteral("All") : QStringLiteral("installments"));
    label.a = textOf(list.first().toMap().value(QStringLiteral("total")));
    return label;
}
} // namespace plan

QString InstallmentRules::discountText(const QVariant &percentage)
{
    return plan::discountText(percentage.isValid() && !percentage.isNull() ? percentage.toString() : QString());
}

QVariantMap InstallmentRules::payLabel(const QVariantMap &plan, const QVariantMap &selected)
{
    const auto l = plan::payLabel(plan, selected);
    return {{QStringLiteral("p"), l.p},
            {QStringLiteral("w"), l.w},
            {QStringLiteral("a"), l.a},
            {QStringLiteral("empty"), l.empty},
            {QStringLiteral("text"), l.text(true)}};
}
