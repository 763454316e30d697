/*
 * Computes how much balance and how many coins a checkout may still take. read copies the cart's
 * values into one Inputs, and the limits and sliders work on that copy alone, so they change
 * nothing in the cart. The two limits depend on each other: coinsMax reads the balance in use and
 * balanceMax the coins in use, so after a change to one the other has to be computed again.
 */
#include "student/checkout/UseBalanceRules.h"

#include "student/cart/CartController.h"

#include <QtMath>
#include <algorithm>

namespace usebalance {

Inputs read(const CartController &cart)
{
    Inputs in;
    in.wallet = Money::parseOr0(cart.walletBalance());
    in.coins = std::max<qint64>(0, cart.myCoinsRecord().coins.value_or(0));
    in.rate = Money::Rate::parse(cart.myCoinsRecord().coinToDinar);
    in.amount = cart.amountToPay();
    in.debts = cart.totalDebts();
    in.firstPayment = cart.firstPaymentTotal();
    in.coupon = Money::parseOr0(cart.couponDiscount());
    in.balanceUsed = Money::parseOr0(cart.balanceUsed());
    in.coinsUsed = Money::parseOr0(cart.coinsUsed());
    return in;
}

bool rateUsable(const Inputs &in) { return in.rate && in.rate->isPositive(); }

Money coinsValue(Money coins, const Inputs &in)
{
    if (!rateUsable(in))
        return {};
    return coins.timesRate(*in.rate, Money::Step::Cents);
}

// Rounds to cents, then scales to fils at 1000 to the dinar: 12.344 becomes 1234 cents and 12340
// fils.
Money fromPosition(double v) { return Money::fromFils(qRound64(v * 100.0) * 10); }

QString plainText(Money m) { return m.roundedToCents().toShortText(); }

qint64 coinsMax(const Inputs &in)
{
    if (!rateUsable(in))
        return 0;
    const Money all = coinsValue(Money::fromFils(in.coins * 1000), in); // V
    const Money B = in.balanceUsed;
    const Money D = in.debts;
    const Money K = in.coupon;
    const Money N = in.firstPayment;
    const Money A = in.amount;
    const auto coinsFor = [&in](Money dinars) { return dinars.dividedByRate(*in.rate, Money::Step::Cents).value(); };
    Money limit = Money::fromFils(in.coins * 1000);
    if (B <= D.roundedToCents()) {
        // Balance up to the debts takes nothing from the room for coins. With N 0, A 30, K 5 and a
        // rate of 0.05 the room is 25, so 1000 coins, worth 50, are cut to 500.
        const Money room = N > Money() ? N - K : A - K;
        if (all > room)
            limit = coinsFor(room);
    } else if (N > Money()) {
        const Money over = std::max(B - D, Money());
        if (all > N - K - B + D)
            limit = coinsFor((N - K) - over);
    } else {
        // rd(x / R - 0.01): one cent below the rounded count.
        if (all > A - K - B + D)
            limit = coinsFor(A - K - B + D) - Money::fromFils(10);
    }
    // Below 0 when the coupon exceeds the room, so code that stores the limit raises it to 0
    // first.
    return limit.wholePart();
}

Money balanceMax(const Inputs &in)
{
    const Money cv = coinsValue(in.coinsUsed, in);
    const Money T = (in.amount + in.debts - (in.coupon + cv)).roundedToCents();
    if (in.wallet <= T)
        return in.wallet;
    const Money dPlus = std::max(in.debts, Money());
    return (in.amount + dPlus - (in.coupon + cv).roundedToCents() - in.debts).roundedToCents();
}

Slider balanceSlider(const Inputs &in)
{
    const Money max = balanceMax(in);
    Slider s;
    s.to = max >= Money() ? max.toDouble() : 0;
    const qint64 whole = max.wholePart();
    // Counted from whole dinars: 12 gives 1200 steps, less than 1 gives 0, a continuous slider;
    // the cap keeps the count within int.
    s.steps = whole > 0 ? int(std::min<qint64>(100 * whole, 1'000'000)) : 0;
    return s;
}

Slider coinsSlider(const Inputs &in)
{
    const qint64 max = coinsMax(in);
    Slider s;
    s.to = max > 0 ? double(max) : 0;
    s.steps = max > 0 ? int(std::min<qint64>(max, 1'000'000)) : 0;
    return s;
}

bool acceptsEdit(const QString &text)
{
    if (text.isEmpty())
        return true;
    for (const QChar c : text)
        if (!(c == u'.' || (c.isDigit() && c.unicode() < 128)))
            return false;
    // The character test alone lets 1.2.3 through, so the text must parse as well.
    return Money::parse(text).has_value();
}

} // namespace usebalance
