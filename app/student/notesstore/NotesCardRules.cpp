/*
 * Turns a course, note or package record map into what its card shows: the kind of pill, its text,
 * the tick and the price texts. No state is kept here; each answer comes from the arguments, so a
 * card may ask in whatever order it likes. The kind of a pill is settled first, with bought ahead
 * of free and price, and pillText then picks either a fixed word or the price. The small helpers
 * treat a missing key and a null value alike.
 */
#include "student/notesstore/NotesCardRules.h"

#include "core/utils/Money.h"
#include "core/utils/Translation.h"

namespace {
bool present(const QVariantMap &r, const char *key)
{
    const QVariant v = r.value(QLatin1String(key));
    return v.isValid() && !v.isNull();
}

bool isOne(const QVariantMap &r, const char *key) { return present(r, key) && r.value(QLatin1String(key)).toInt() == 1; }

// Anything other than 0 counts as bought.
bool bought(const QVariantMap &r) { return present(r, "is_purchased") && r.value(QStringLiteral("is_purchased")).toInt() != 0; }

// A text that is no number counts as not zero.
bool isZero(const QVariant &price)
{
    // The test is on the parsed amount, not on the text, so the spelling of a zero doesn't matter
    // as long as Money::parse reads it.
    const auto m = Money::parse(price.toString().trimmed());
    return m && m->fils() == 0;
}

// The course's own rule: only the text "0" means no discount (an empty one counts as "0").
bool noCourseDiscount(const QVariantMap &c)
{
    // A number 0 becomes "0" through toString and means no discount, while the text "0.0" still
    // counts as one.
    const QString d = c.value(QStringLiteral("discount_percentage")).toString().trimmed();
    return d.isEmpty() || d == QLatin1String("0");
}
} // namespace

QString NotesCardRules::amount(const QVariant &price)
{
    // A missing price is replaced before parsing, so it never reaches the fallback below, which
    // returns the trimmed text as it came.
    const QString text = price.isNull() || !price.isValid() ? QStringLiteral("0.00") : price.toString().trimmed();
    const auto m = Money::parse(text);
    return m ? m->toTwoDecimals() : text;
}

QString NotesCardRules::moneyText(const QVariant &price)
{
    return amount(price) + QLatin1Char(' ') + translate(QStringLiteral("KD"));
}

namespace {
// With price 10.00, price_after_discount 8.00 and a discount of "20", the pill gets 8.00 while
// courseOldPrice gives the 10.00 to strike through.
QVariant coursePillPrice(const QVariantMap &c)
{
    return noCourseDiscount(c) ? c.value(QStringLiteral("price")) : c.value(QStringLiteral("price_after_discount"));
}
// A package carries a price only when it differs from old_price in role: if present it is the one
// to pay, otherwise old_price is.
QVariant packagePillPrice(const QVariantMap &p)
{
    return present(p, "price") ? p.value(QStringLiteral("price")) : p.value(QStringLiteral("old_price"));
}
} // namespace

QString NotesCardRules::coursePillAmount(const QVariantMap &c) { return amount(coursePillPrice(c)); }

QString NotesCardRules::notePillAmount(const QVariantMap &n) { return amount(n.value(QStringLiteral("price"))); }

QString NotesCardRules::packagePillAmount(const QVariantMap &p) { return amount(packagePillPrice(p)); }

QString NotesCardRules::pillText(int pill, const QString &price)
{
    switch (pill) {
    case Subscribed: return translate(QStringLiteral("Subscribed"));
    case Free: return translate(QStringLiteral("Free"));
    default: return price;
    }
}

bool NotesCardRules::showsWholeCourse(const QVariantMap &c) { return isOne(c, "show_in_store"); }

bool NotesCardRules::courseShowsDiscount(const QVariantMap &c) { return !noCourseDiscount(c) && !bought(c); }

QString NotesCardRules::courseOldPrice(const QVariantMap &c) { return moneyText(c.value(QStringLiteral("price"))); }

QString NotesCardRules::discountText(const QVariantMap &r)
{
    return QStringLiteral("(-") + r.value(QStringLiteral("discount_percentage")).toString() + QStringLiteral("%)");
}

// Free is not a possible result here, so a course whose price is zero still gets a Price pill.
int NotesCardRules::coursePill(const QVariantMap &c) { return bought(c) ? Subscribed : Price; }

QString NotesCardRules::coursePillText(const QVariantMap &c)
{
    return pillText(coursePill(c), moneyText(coursePillPrice(c)));
}

bool NotesCardRules::showsCourseTick(const QVariantMap &c) { return !bought(c); }

bool NotesCardRules::courseTicked(const QVariantMap &c) { return isOne(c, "in_cart"); }

// Bought is tested first, so a bought note with a zero price reads Subscribed and not Free.
int NotesCardRules::notePill(const QVariantMap &n)
{
    if (bought(n))
        return Subscribed;
    return isZero(n.value(QStringLiteral("price"))) ? Free : Price;
}

QString NotesCardRules::notePillText(const QVariantMap &n)
{
    return pillText(notePill(n), moneyText(n.value(QStringLiteral("price"))));
}

bool NotesCardRules::showsNoteTick(const QVariantMap &n) { return !bought(n); }

bool NotesCardRules::noteTicked(const QVariantMap &n, int withCourse) { return withCourse == 1 || isOne(n, "in_cart"); }

bool NotesCardRules::notePale(int withCourse) { return withCourse == 1; }

// A note that came with its whole course can't be taken out alone, so it answers Nothing even when
// its own in_cart is 1.
int NotesCardRules::noteTickAction(const QVariantMap &n, int withCourse)
{
    if (bought(n) || withCourse == 1)
        return Nothing;
    return isOne(n, "in_cart") ? Remove : Add;
}

bool NotesCardRules::packageShowsDiscount(const QVariantMap &p) { return present(p, "price") && !bought(p); }

QString NotesCardRules::packageOldPrice(const QVariantMap &p) { return moneyText(p.value(QStringLiteral("old_price"))); }

// Zero is tested on old_price, not on the price that packagePillPrice picks for the text.
int NotesCardRules::packagePill(const QVariantMap &p)
{
    if (bought(p))
        return Subscribed;
    return isZero(p.value(QStringLiteral("old_price"))) ? Free : Price;
}

QString NotesCardRules::packagePillText(const QVariantMap &p)
{
    return pillText(packagePill(p), moneyText(packagePillPrice(p)));
}

bool NotesCardRules::showsSelector(const QVariantMap &p) { return !bought(p); }

bool NotesCardRules::selectorOn(const QVariantMap &p) { return isOne(p, "in_cart"); }

QString NotesCardRules::detailsCartLabel(const QVariantMap &p)
{
    return translate(isOne(p, "in_cart") ? QStringLiteral("removeFromCart") : QStringLiteral("Add To Cart"));
}

bool NotesCardRules::detailsCartActive(const QVariantMap &p) { return !isOne(p, "is_purchased"); }
