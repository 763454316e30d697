/*
 * Keeps the balance and coins entry in step with the cart while a slider moves or an amount is
 * typed. The getters read the cart afresh, and one changed signal, fired by the cart's own
 * signals, makes the view read them again. The cart holds each amount twice: the entered number
 * that places the slider, and the used text from which the limits are computed. A slider move runs
 * as started, moved, ended; the balance in use is stored only at the end or on a submitted text,
 * the coins in use from the start.
 */
#include "student/checkout/UseBalanceState.h"

#include "core/state/ControllerRegistry.h"
#include "core/utils/Translation.h"
#include "student/cart/CartController.h"

#include <algorithm>

using namespace usebalance;

UseBalanceState::UseBalanceState(QObject *parent) : QObject(parent)
{
    m_cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (!m_cart)
        return;
    for (auto signal :
         {&CartController::walletBalanceChanged, &CartController::balanceUsedChanged, &CartController::coinsUsedChanged,
          &CartController::couponDiscountChanged, &CartController::amountToPayChanged,
          &CartController::totalDebtsChanged, &CartController::firstPaymentTotalChanged,
          &CartController::balanceEnteredChanged, &CartController::coinsEnteredChanged})
        connect(m_cart, signal, this, &UseBalanceState::changed);
    connect(m_cart, &CartController::myCoinsChanged, this, &UseBalanceState::changed);
    setIsBalance(true);
}

// Setting the same mode again emits no mode change but still refills the field from the cart; the
// constructor relies on this for the first text.
void UseBalanceState::setIsBalance(bool on)
{
    if (m_isBalance != on) {
        m_isBalance = on;
        Q_EMIT isBalanceChanged();
        Q_EMIT changed();
    }
    // The field's first text: what the entry was left at.
    if (!m_cart)
        return;
    const Inputs in = inputs();
    // Coins are kept as a count but shown as dinars: 500 coins at a rate of 0.05 read 25.0.
    setFieldText(m_isBalance ? fromPosition(m_cart->balanceEntered()).toTwoDecimals()
                             : plainText(coinsValue(fromPosition(m_cart->coinsEntered()), in)));
}

void UseBalanceState::setFieldText(const QString &text)
{
    if (m_fieldText == text)
        return;
    m_fieldText = text;
    Q_EMIT fieldTextChanged();
}

// Without a cart an all-zero Inputs is used, so the getters built on it need no check of their
// own.
Inputs UseBalanceState::inputs() const { return m_cart ? read(*m_cart) : Inputs{}; }

QString UseBalanceState::header() const
{
    const Inputs in = inputs();
    if (m_isBalance)
        return translate(QStringLiteral("Your Balance")) + QStringLiteral(" : ") + in.wallet.toPriceText()
               + QStringLiteral(" KD");
    return translate(QStringLiteral("You Have Coins : ")) + QString::number(in.coins);
}

QString UseBalanceState::label() const
{
    return translate(m_isBalance ? QStringLiteral("Balance value") : QStringLiteral("Coins value"));
}

double UseBalanceState::position() const
{
    if (!m_cart)
        return 0;
    // sliderTo is at least 0, which std::clamp needs because its lower bound may not exceed the
    // upper one.
    return std::clamp(m_isBalance ? m_cart->balanceEntered() : m_cart->coinsEntered(), 0.0, sliderTo());
}

QString UseBalanceState::positionText() const
{
    if (!m_cart)
        return {};
    return plainText(fromPosition(m_isBalance ? m_cart->balanceEntered() : m_cart->coinsEntered()));
}

double UseBalanceState::sliderTo() const
{
    const Inputs in = inputs();
    return (m_isBalance ? balanceSlider(in) : coinsSlider(in)).to;
}

double UseBalanceState::stepSize() const
{
    const Inputs in = inputs();
    const Slider s = m_isBalance ? balanceSlider(in) : coinsSlider(in);
    return s.steps > 0 ? s.to / s.steps : 0;
}

qint64 UseBalanceState::coinsMax() const { return usebalance::coinsMax(inputs()); }

Money UseBalanceState::balanceMax() const { return usebalance::balanceMax(inputs()); }

QString UseBalanceState::displayText() const
{
    if (!m_cart)
        return {};
    if (m_isBalance)
        return plainText(fromPosition(m_cart->balanceEntered()));
    const Money coins = fromPosition(m_cart->coinsEntered());
    if (coins == Money())
        return QStringLiteral("0.00");
    return plainText(coinsValue(coins, inputs()));
}

// Never more coins than the limit allows, and never fewer than none.
void UseBalanceState::clampCoinsToMax()
{
    // m_cart is used unchecked from here on, so the caller has to test it first. The limit can be
    // negative, in which case 0 is stored.
    const qint64 max = coinsMax();
    if (m_cart->coinsEntered() >= double(max)) {
        const qint64 n = std::max<qint64>(0, max);
        m_cart->setCoinsUsed(QString::number(n));
        m_cart->setCoinsEntered(double(n));
    }
}

void UseBalanceState::sliderStarted(double v)
{
    if (!m_cart)
        return;
    setFieldText(displayText());
    if (m_isBalance) {
        m_cart->setBalanceEntered(fromPosition(v).toDouble());
    } else {
        const qint64 n = std::max<qint64>(0, qint64(v));
        m_cart->setCoinsUsed(QString::number(n));
        m_cart->setCoinsEntered(double(n));
    }
}

void UseBalanceState::sliderMoved(double v)
{
    if (!m_cart)
        return;
    sliderStarted(v);
    clampCoinsToMax();
    // Set again because sliderStarted writes the text before it stores v, and the clamp may have
    // lowered the coins.
    setFieldText(displayText());
}

void UseBalanceState::sliderEnded(double v)
{
    if (!m_cart)
        return;
    if (m_isBalance)
        m_cart->setBalanceEntered(fromPosition(v).toDouble());
    else
        m_cart->setCoinsEntered(v);
    const Money max = balanceMax();
    if (fromPosition(m_cart->balanceEntered()) >= max)
        m_cart->setBalanceEntered(std::max(max, Money()).toDouble());
    // Stored before the coin check below, because coinsMax reads the balance in use.
    m_cart->setBalanceUsed(plainText(fromPosition(m_cart->balanceEntered())));
    if (!m_isBalance) {
        const qint64 n = std::max<qint64>(0, qint64(v));
        m_cart->setCoinsUsed(QString::number(n));
        m_cart->setCoinsEntered(double(n));
    }
    const qint64 coins = Money::parseOr0(m_cart->coinsUsed()).wholePart();
    // Checked in both modes, since a larger balance can leave room for fewer coins.
    if (coins >= coinsMax()) {
        const qint64 n = std::max<qint64>(0, coinsMax());
        m_cart->setCoinsUsed(QString::number(n));
        m_cart->setCoinsEntered(double(n));
    }
    setFieldText(displayText());
}

void UseBalanceState::onFieldSubmitted(const QString &s)
{
    if (!m_cart)
        return;
    setFieldText(s);
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    if (point >= 0 && s.size() - point - 1 > 2) {
        // Only the text is cut and the cart keeps its amounts: 12.345 has three decimals and
        // becomes 12.34.
        setFieldText(s.left(point + 3));
        return;
    }
    const auto typed = Money::parse(s);
    if (!typed)
        return;
    const Inputs in = inputs();
    if (m_isBalance) {
        const Money max = balanceMax();
        if (*typed > max) {
            const Money top = std::max(max, Money());
            m_cart->setBalanceEntered(top.toDouble());
            setFieldText(top.toTwoDecimals());
        } else {
            m_cart->setBalanceEntered(typed->toDouble());
        }
        // Takes the text set above: the typed one, or the limit with two decimals when the amount
        // exceeded it.
        m_cart->setBalanceUsed(m_fieldText);
    } else {
        // n = min(whole(a / R), whole(coinsMax)): the same as testing a >= coinsMax x R.
        const qint64 n =
            rateUsable(in) ? std::max<qint64>(0, std::min(typed->wholeUnitsAtRate(*in.rate).value(), coinsMax())) : 0;
        // With a rate of 0.05 and enough room, 12.52 is 250.4 coins; 250 are stored and the field
        // then shows their value, 12.50.
        m_cart->setCoinsEntered(double(n));
        m_cart->setCoinsUsed(QString::number(n));
        setFieldText(coinsValue(Money::fromFils(n * 1000), in).toTwoDecimals());
    }
    // The test is on the typed text, but the zeros are taken from the field's current text, which
    // may be the limit by now: 007 becomes 7, and a limit of 0.50 gets its zero back.
    if (s.size() > 2 && s.startsWith(QLatin1String("00"))) {
        qsizetype zeros = 0;
        while (zeros < m_fieldText.size() && m_fieldText.at(zeros) == u'0')
            ++zeros;
        QString rest = m_fieldText.mid(zeros);
        // "000" or "00.5" keep one zero in front.
        if (rest.isEmpty() || rest.startsWith(QLatin1Char('.')))
            rest.prepend(QLatin1Char('0'));
        setFieldText(rest);
    }
}
