/*
 * Prepares the cart controller for paying a set of invoices and turns its amounts into the page's
 * texts. setArguments has to come first: it stores the amount due and the ids and resets the
 * cart's checkout amounts. The chip and the pay-now text are then worked out from the cart's
 * balanceUsed each time they are read. The cart may be null, so the code that uses it checks
 * first.
 */
#include "student/wallet/billing/InstallmentPayState.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "student/checkout/ConfirmationState.h"
#include "core/widgets/Overlay.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInstallmentPay, "pexa.billing.pay")

namespace {
// Two decimals, three when the amount has fils: a dinar amount is never rounded away.
QString kd(Money m) { return m.toPriceText() + QStringLiteral(" KD"); }
} // namespace

InstallmentPayState::InstallmentPayState(QObject *parent) : QObject(parent)
{
    // Has to run before the lookup, which gives null when nothing has registered the cart yet.
    CartBinding::dependencies();
    m_cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (m_cart) {
        for (auto signal : {&CartController::balanceUsedChanged, &CartController::amountToPayChanged})
            connect(m_cart, signal, this, &InstallmentPayState::amountsChanged);
    }
}

void InstallmentPayState::setArguments(const QVariantMap &arguments)
{
    m_arguments = arguments;
    const QVariant total = arguments.value(QStringLiteral("total"));
    // The total arrives as a real: read back at fils, as it was written.
    m_amountDue = Money::parseOr0(QString::number(total.toDouble(), 'f', 3));
    m_ids.clear();
    for (const QVariant &id : arguments.value(QStringLiteral("ids")).toList())
        m_ids.append(id.toLongLong());
    if (m_cart) {
        m_cart->setCouponId(QStringLiteral("0"));
        m_cart->setCouponDiscount(QStringLiteral("0.00"));
        // balanceChip compares with this exact text: "0.000" would bring up a chip for a zero
        // balance.
        m_cart->setBalanceUsed(QStringLiteral("0.00"));
        m_cart->setCoinsUsed(QStringLiteral("0.00"));
        m_cart->setFriendCouponCode({});
        m_cart->setCouponCode({});
        // Debts left from a checkout would raise the balance limit above the amount due.
        m_cart->setTotalDebts(Money());
        m_cart->setAmountToPay(m_amountDue);
    }
    Q_EMIT argumentsChanged();
    // payNowText also depends on the amount due, and without a cart no other signal would refresh
    // it.
    Q_EMIT amountsChanged();
}

QString InstallmentPayState::amountDueText() const { return kd(m_amountDue); }

QString InstallmentPayState::balanceChip() const
{
    if (!m_cart || m_cart->balanceUsed() == QLatin1String("0.00"))
        return {};
    return QStringLiteral("- ") + kd(std::max(Money::parseOr0(m_cart->balanceUsed()), Money()));
}

QString InstallmentPayState::payNowText() const
{
    const Money balance = m_cart ? Money::parseOr0(m_cart->balanceUsed()) : Money();
    // With 12.500 due and "2.00" used this reads "10.50 KD"; without a cart it is the whole amount
    // due.
    return kd(m_amountDue - balance);
}

QCoro::Task<> InstallmentPayState::loadBalance()
{
    // A guarded copy in the coroutine's own frame: the cart may go away during either wait, so it
    // is tested again after each, and this object's members are not read once the waits begin.
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    cart->setBalanceLoading(true);
    // A failed load is told and ends only itself.
    auto balance = reported(cart->getMyBalance(), lcInstallmentPay, "balance load", Report::Message);
    co_await std::move(balance);
    if (!cart)
        co_return;
    auto coins = reported(cart->getMyCoins(), lcInstallmentPay, "coins load", Report::Message);
    co_await std::move(coins);
    if (cart)
        cart->setBalanceLoading(false);
}

void InstallmentPayState::load() { detach(loadBalance(), lcInstallmentPay, "opening", Report::Log); }

void InstallmentPayState::toggleBalance()
{
    if (!m_cart)
        return;
    m_cart->setShowBalance(!m_cart->showBalance());
    m_cart->setShowCoins(false);
}

void InstallmentPayState::pay()
{
    if (!m_cart)
        return;
    QVariantList ids;
    for (qint64 id : m_ids)
        ids.append(id);
    m_cart->payInstallments(ids);
}
