#pragma once

#include "core/utils/Money.h"

#include <QString>
#include <optional>

class CartController;

// The limits and texts of the balance and coins entry, as plain functions over
// the checkout values, so each rule can be checked on its own.
namespace usebalance {

struct Inputs
{
    Money wallet;                    // W; 0 while the wallet text is not a number
    qint64 coins = 0;                // C
    std::optional<Money::Rate> rate; // R; none while not loaded or not a number
    Money amount;                    // A
    Money debts;                     // D
    Money firstPayment;              // N
    Money coupon;                    // K (the coupon's discount)
    Money balanceUsed;               // B
    Money coinsUsed;                 // U, a count of coins
};

Inputs read(const CartController &cart);

// R above 0; otherwise no coin is usable.
bool rateUsable(const Inputs &in);
// The most coins that may be spent now.
qint64 coinsMax(const Inputs &in);
// The most balance that may be spent now (may be below 0).
Money balanceMax(const Inputs &in);
// The value of `coins` in dinars, rounded to cents (0 without a usable rate).
Money coinsValue(Money coins, const Inputs &in);
// rd(x) of a slider position.
Money fromPosition(double v);

// "12.5", "3.0": the plain decimal form of a rounded amount.
QString plainText(Money m);

// Slider range and steps: the upper bound and the number of steps (0 = continuous).
struct Slider
{
    double to = 0;
    int steps = 0;
};
Slider balanceSlider(const Inputs &in);
Slider coinsSlider(const Inputs &in);

// What the field may hold while typing: digits and one point, or nothing.
bool acceptsEdit(const QString &text);

} // namespace usebalance
