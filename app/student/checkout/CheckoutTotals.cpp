/*
 * Turns the cart's state at one moment into the amounts and chip texts of the checkout page.
 * totals() gathers the cart's values and loading flags into one snapshot, and the free functions
 * compute from that snapshot alone, so they need no cart. payNowAmount() asks calcTotal() first
 * and answers zero when the net is negative.
 */
#include "student/checkout/CheckoutTotals.h"

#include "core/utils/Translation.h"
#include "student/cart/CartController.h"
#include "student/checkout/UseBalanceRules.h"

#include <algorithm>

namespace checkout {

Money calcTotal(const Totals &t)
{
    if (t.anyLoading)
        return {};
    const Money dPlus = std::max(t.debts, Money());
    Money net;
    if (t.balance > t.debts) {
        // With debts of zero or more, debts and dPlus cancel here, so this tests the net below and
        // floors it at zero. Amount 50, debts 10, balance 30 and coupon 5 give 15; a coupon of 25
        // gives -5 and so 0.
        const Money v = t.amount + t.debts - t.coupon - t.coins - t.balance - dPlus;
        if (v < Money())
            return {};
        net = t.amount - t.coupon - t.coins - t.balance;
    } else {
        // Up to the debts the balance pays the debts, which this net leaves out.
        net = t.amount - dPlus - t.coupon - t.coins;
    }
    return net.roundedToCents();
}

std::optional<Money> payNowAmount(const Totals &t)
{
    if (t.coinsLoading)
        return std::nullopt;
    if (t.upgrade)
        return t.amount - t.balance;
    // While the balance, coupons or terms load, calcTotal() gives 0, which is not negative, so the
    // amount is still computed.
    if (calcTotal(t) < Money())
        return Money();
    const Money dPlus = std::max(t.debts, Money());
    if (t.balance > t.debts) {
        const Money v = t.amount + t.debts - t.coupon - t.coins - t.balance - dPlus;
        return v >= Money() ? t.amount - t.coupon - t.coins - t.balance : Money();
    }
    // The debts come back in and the balance comes off: amount 50, debts 10, balance 4 and coupon
    // 5 give 41, where calcTotal() gives 35.
    return t.amount - dPlus - t.coupon - t.coins + t.debts - t.balance;
}

QString kd(Money m) { return m.toPriceText() + QStringLiteral(" KD"); }

QString couponValueText(const QVariantMap &coupon)
{
    const QString amount = coupon.value(QStringLiteral("amount")).toString();
    const QVariant fixed = coupon.value(QStringLiteral("is_fixed"));
    // A missing or null is_fixed counts as fixed; a percentage needs an explicit 0.
    if (fixed.isValid() && !fixed.isNull() && fixed.toLongLong() == 0)
        return QString::number(Money::parseOr0(amount).wholePart()) + QLatin1Char('%');
    return amount + QLatin1Char(' ') + translate(QStringLiteral("KD"));
}

} // namespace checkout

checkout::Totals CheckoutTotals::totals() const
{
    checkout::Totals t;
    if (!m_cart)
        return t;
    const usebalance::Inputs in = usebalance::read(*m_cart);
    t.amount = m_cart->amountToPay();
    t.debts = m_cart->totalDebts();
    t.balance = in.balanceUsed;
    t.coupon = in.coupon;
    t.coins = usebalance::coinsValue(in.coinsUsed, in);
    t.coinsLoading = m_cart->coinsLoading();
    t.anyLoading =
        m_cart->coinsLoading() || m_cart->balanceLoading() || m_cart->couponsLoading() || m_cart->termsLoading();
    t.upgrade = m_upgrade;
    return t;
}

QString CheckoutTotals::amountText() const { return m_cart ? checkout::kd(m_cart->amountToPay()) : QString(); }

QString CheckoutTotals::payNowAmountText() const
{
    const auto amount = checkout::payNowAmount(totals());
    return amount ? checkout::kd(*amount) : QString();
}

QString CheckoutTotals::balanceChip() const
{
    if (!m_cart || m_cart->balanceUsed() == QLatin1String("0.00"))
        return {};
    const Money b = Money::parseOr0(m_cart->balanceUsed());
    return QStringLiteral("- ") + checkout::kd(std::max(b, Money()));
}

QString CheckoutTotals::coinsChip() const
{
    if (!m_cart || m_cart->coinsUsed() == QLatin1String("0.00"))
        return {};
    // Tests the coins themselves, not their value in KD: a count that rounds to zero still gets a
    // chip, while the exact text 0.00 above gets none.
    if (Money::parseOr0(m_cart->coinsUsed()).roundedToCents() == Money())
        return QStringLiteral("- 0.00 KD");
    return QStringLiteral("- ") + totals().coins.toShortText() + QStringLiteral(" KD");
}

bool CheckoutTotals::showDebts() const { return m_cart && m_cart->totalDebts() > Money(); }

QString CheckoutTotals::debtText() const
{
    const checkout::Totals t = totals();
    return t.balance > t.debts ? QStringLiteral("0.00 KD") : checkout::kd(t.debts - t.balance);
}
