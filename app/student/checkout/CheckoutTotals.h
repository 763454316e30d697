#pragma once

#include "core/utils/Money.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class CartController;

namespace checkout {
// The figures the checkout page shows, from the values of the cart controller.
struct Totals
{
    Money amount;  // A
    Money debts;   // D
    Money balance; // B
    Money coupon;  // C
    Money coins;   // K, rounded to cents
    bool coinsLoading = false;
    bool anyLoading = false;
    bool upgrade = false;
};
// The net of the purchase (0 while a load runs).
Money calcTotal(const Totals &t);
// The amount of the Pay Now label; none while coins load.
std::optional<Money> payNowAmount(const Totals &t);
// "12.50 KD": the shown form of a computed amount.
QString kd(Money m);

// A coupon card's value: "5.000 KD" for a fixed one, "12%" otherwise (cut to a whole number).
QString couponValueText(const QVariantMap &coupon);

} // namespace checkout

// The figures of the checkout page at this moment of the cart: the amount,
// what the balance, coins and coupon take off, the debts and the chips. A
// value made for each read; without a cart every text is empty.
class CheckoutTotals
{
public:
    // `upgrade`: the attendance upgrade's checkout (the Pay Now amount less the balance only).
    CheckoutTotals(const CartController *cart, bool upgrade) : m_cart(cart), m_upgrade(upgrade) {}

    checkout::Totals totals() const;
    QString amountText() const;
    // The amount of the Pay Now label ("" while coins load).
    QString payNowAmountText() const;
    QString balanceChip() const;
    QString coinsChip() const;
    bool showDebts() const;
    QString debtText() const;

private:
    const CartController *m_cart;
    bool m_upgrade;
};
