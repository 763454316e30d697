/*
 * Drives the checkout page as a layer over the shared CartController: actions write to the cart,
 * the cart's signals come back as changed(), and the bound texts are then read anew. start() runs
 * initState() once, which resets the cart and loads coupons, coins, balance and terms in turn, so
 * the route arguments must be set before it. Typed, picked and applied codes all go through
 * check(), which drops overtaken answers; applyChecked() then works out the discount. Coroutines
 * test their QPointers after each await, as the page or cart may go meanwhile.
 */
#include "student/checkout/ConfirmationState.h"

#include "account/MyDrawerController.h"
#include "core/values/Constans.h"
#include "core/router/Router.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Language.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/checkout/UseBalanceRules.h"
#include "student/checkout/CheckoutPages.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcConfirmation, "pexa.checkout.confirmation")

namespace checkout {

namespace {
// A function-local static is built on first use, so a joiner can be registered even during another
// unit's static initialisation.
ActiveClassJoiner &joinerSlot()
{
    static ActiveClassJoiner joiner;
    return joiner;
}
} // namespace

void setActiveClassJoiner(ActiveClassJoiner joiner) { joinerSlot() = std::move(joiner); }
bool hasActiveClassJoiner() { return bool(joinerSlot()); }
// Refers to the slot itself, so a later registration shows through it. Calling an empty
// std::function throws, so ask hasActiveClassJoiner() first.
const ActiveClassJoiner &activeClassJoiner() { return joinerSlot(); }
} // namespace checkout

namespace {
// A missing key reads as false, so a route needs to pass only the flags that are set.
bool flag(const QVariantMap &args, const char *key) { return args.value(QLatin1String(key)).toBool(); }
} // namespace

ConfirmationState::ConfirmationState(QObject *parent) : QObject(parent)
{
    // The cart is looked up only here: if none is registered yet, this object stays without one
    // for its whole life.
    m_cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (!m_cart)
        return;
    CartController *c = m_cart;
    for (auto signal : {&CartController::walletBalanceChanged, &CartController::balanceUsedChanged,
                        &CartController::coinsUsedChanged, &CartController::couponDiscountChanged,
                        &CartController::amountToPayChanged, &CartController::totalDebtsChanged,
                        &CartController::couponsLoadingChanged, &CartController::coinsLoadingChanged,
                        &CartController::balanceLoadingChanged, &CartController::termsLoadingChanged,
                        &CartController::isAppliedChanged, &CartController::isValidCouponChanged,
                        &CartController::couponCodeChanged, &CartController::mustApplyCouponChanged})
        connect(c, signal, this, &ConfirmationState::changed);
    // A braced list in a range-for must hold a single type, so signals whose parameters differ
    // from those above need a list of their own.
    for (auto signal : {&CartController::myCoinsChanged, &CartController::myCouponsChanged,
                        &CartController::selectedCouponChanged, &CartController::installmentsChanged})
        connect(c, signal, this, &ConfirmationState::changed);
}

void ConfirmationState::setArguments(const QVariantMap &arguments)
{
    if (m_arguments == arguments)
        return;
    m_arguments = arguments;
    Q_EMIT argumentsChanged();
    // The flags also steer properties that notify through changed(), such as showCouponStrip and
    // the upgrade's Pay Now amount, so both signals are needed.
    Q_EMIT changed();
}

qint64 ConfirmationState::courseId() const { return m_arguments.value(QStringLiteral("courseId")).toLongLong(); }
bool ConfirmationState::fromActive() const { return flag(m_arguments, "fromActive"); }
bool ConfirmationState::fromLocked() const { return flag(m_arguments, "fromLocked"); }
bool ConfirmationState::fromRequestDelivery() const { return flag(m_arguments, "fromRequestDelivery"); }
bool ConfirmationState::fromUpgrade() const { return flag(m_arguments, "fromUpgrade"); }
qint64 ConfirmationState::orderId() const { return m_arguments.value(QStringLiteral("orderId")).toLongLong(); }
QString ConfirmationState::type() const { return m_arguments.value(QStringLiteral("type")).toString(); }

QString ConfirmationState::amountText() const { return figures().amountText(); }

QString ConfirmationState::payNowText() const
{
    // The amount is empty while coins load, which leaves the word with a trailing space.
    return translate(QStringLiteral("Pay Now")) + QLatin1Char(' ') + payNowAmountText();
}

QString ConfirmationState::payNowAmountText() const { return figures().payNowAmountText(); }

QString ConfirmationState::balanceChip() const { return figures().balanceChip(); }

QString ConfirmationState::coinsChip() const { return figures().coinsChip(); }

bool ConfirmationState::showDebts() const { return figures().showDebts(); }

QString ConfirmationState::debtText() const { return figures().debtText(); }

QString ConfirmationState::couponDiscountText() const
{
    return m_cart ? QStringLiteral("- ") + m_cart->couponDiscount() + QStringLiteral(" KD") : QString();
}

bool ConfirmationState::couponLocked() const
{
    return m_cart && !m_cart->couponCode().isEmpty() && m_cart->isApplied();
}

bool ConfirmationState::showFriendStatus() const
{
    return m_cart && !fromActive() && m_cart->isValidCoupon()
           && m_cart->selectedCouponRecord().forFriends.value_or(0) == 1;
}

QString ConfirmationState::friendSentence() const
{
    if (!m_cart)
        return {};
    // A coupon without a count, or with nobody left to join, gives no sentence.
    const qint64 left = m_cart->selectedCouponRecord().studentsLeft.value_or(0);
    if (left < 1)
        return {};
    if (getLanguage() == QLatin1String("en"))
        return QStringLiteral("The course(s) will not be active until you and %1 more student register").arg(left);
    return QStringLiteral("ستبقى الكورسات مقفلة حتى تشترك أنت و %1 طلاب أخرون").arg(left);
}

QStringList ConfirmationState::friendStudents() const
{
    QStringList out;
    if (!m_cart)
        return out;
    for (const auto &s : m_cart->selectedCouponRecord().students)
        out.append(translate(QStringLiteral("• student")) + QStringLiteral(" : ") + s.firstName.value_or(QString())
                   + QLatin1Char(' ') + s.lastName.value_or(QString()));
    return out;
}

bool ConfirmationState::showAvailableCoupons() const
{
    return m_cart && !fromLocked() && !m_cart->myCouponsList().isEmpty();
}

// Unlike showAvailableCoupons(), this is also true while the coupons load, so the strip shows
// before the first card is known.
bool ConfirmationState::showCouponStrip() const
{
    return m_cart && !fromLocked() && (m_cart->couponsLoading() || !m_cart->myCouponsList().isEmpty());
}

QVariantList ConfirmationState::couponCards() const
{
    QVariantList cards;
    if (!m_cart)
        return cards;
    for (const auto &c : m_cart->myCouponsList()) {
        // couponValueText() finds the amount and is_fixed by key, hence the map beside the typed
        // fields.
        const QVariantMap map = c.toMap();
        const bool friends = c.forFriends.value_or(0) == 1;
        cards.append(QVariantMap{
            {QStringLiteral("code"), c.code.value_or(QString())},
            {QStringLiteral("value"), checkout::couponValueText(map)},
            {QStringLiteral("forFriends"), friends},
            {QStringLiteral("registered"), friends ? QString::number(c.registeredCount.value_or(0))
                                                         + translate(QStringLiteral(" Currently registered "))
                                                   : QString()}});
    }
    return cards;
}

bool ConfirmationState::showCouponDiscount() const { return m_cart && m_cart->isApplied(); }

// ---- opening, toggles, Pay Now, back

QCoro::Task<> ConfirmationState::initState()
{
    // The frame keeps its own pointer to the cart, and nothing after the first await touches this
    // object, so the loads can go on when the page is destroyed.
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    // The cart is shared and may still hold the coupon, balance and coins of an earlier checkout,
    // which would otherwise be taken off the new amount.
    cart->setCouponId(QStringLiteral("0"));
    cart->setCouponDiscount(QStringLiteral("0.00"));
    cart->setBalanceUsed(QStringLiteral("0.00"));
    cart->setCoinsUsed(QStringLiteral("0.00"));
    cart->setFriendCouponCode({});
    cart->setCouponCode({});
    cart->setBalanceEntered(0);
    cart->setCoinsEntered(0);
    cart->setIsValidCoupon(false);
    cart->setMustApplyCoupon(false);
    cart->setIsApplied(false);
    const auto &plan = cart->installmentsPlan().installments;
    // An empty plan leaves the debts the cart already holds.
    if (!plan.isEmpty())
        cart->setTotalDebts(Money::parseOr0(plan.first().totalDebts.value_or(QString())));
    cart->setAmountToPay(Money::parseOr0(m_arguments.value(QStringLiteral("amount")).toString()));
    const int withFriends = fromActive() ? 0 : 1;
    // All four flags go up before the first load, so calcTotal() stays at 0 until the last one has
    // ended. The Pay Now amount waits for the coins alone.
    cart->setCouponsLoading(true);
    cart->setCoinsLoading(true);
    cart->setBalanceLoading(true);
    cart->setTermsLoading(true);
    // The controller outlives the page: the loads run to their end either way, and a
    // failed one is told and ends only itself.
    auto coupons = reported(cart->getMyCoupons(withFriends), lcConfirmation, "coupons load", Report::Message);
    co_await std::move(coupons);
    if (!cart)
        co_return;
    cart->setCouponsLoading(false);
    auto coins = reported(cart->getMyCoins(), lcConfirmation, "coins load", Report::Message);
    co_await std::move(coins);
    if (!cart)
        co_return;
    cart->setCoinsLoading(false);
    auto balance = reported(cart->getMyBalance(), lcConfirmation, "balance load", Report::Message);
    co_await std::move(balance);
    if (!cart)
        co_return;
    cart->setBalanceLoading(false);
    // Without a drawer the terms load is skipped, but the flag below must still drop, or the net
    // would stay at 0.
    QPointer<MyDrawerController> drawer = cart->drawer();
    if (drawer) {
        auto terms = reported(drawer->terms(), lcConfirmation, "terms load", Report::Message);
        co_await std::move(terms);
    }
    if (cart)
        cart->setTermsLoading(false);
}

void ConfirmationState::start()
{
    // A second call does nothing, even after new arguments: the amount is read only by the first.
    if (m_started)
        return;
    m_started = true;
    detach(initState(), lcConfirmation, "opening", Report::Log);
}

void ConfirmationState::toggleBalance()
{
    if (!m_cart)
        return;
    // At most one of the two sections is open after a toggle: opening the balance closes the
    // coins, and closing it leaves both closed. toggleCoins() mirrors this.
    m_cart->setShowBalance(!m_cart->showBalance());
    m_cart->setShowCoins(false);
}

void ConfirmationState::toggleCoins()
{
    if (!m_cart)
        return;
    m_cart->setShowCoins(!m_cart->showCoins());
    m_cart->setShowBalance(false);
}

ConfirmationState::PayStep ConfirmationState::payNow()
{
    // One payment at a time: a tap that passes the overlay sends nothing.
    if (!m_cart || m_cart->paying())
        return PayStep::Nothing;
    // Delivery goes first: it pays by the order alone, with neither the coupon test nor the terms
    // dialog.
    if (fromRequestDelivery()) {
        m_cart->payDelivery(orderId());
        return PayStep::Delivery;
    }
    // The active-class checkout has no coupon field to apply from.
    if (!fromActive() && !m_cart->isApplied() && !m_cart->couponCode().isEmpty()) {
        m_cart->setMustApplyCoupon(true);
        return PayStep::MustApply;
    }
    // No payment is sent yet. The dialog gets the route values under the names that TermsDispatch
    // declares as properties, so a renamed key must change in both places.
    Overlay::instance().openDialog(
        QStringLiteral("CustomDialog"),
        {{QStringLiteral("image"), QStringLiteral("assets/images/term_and_condition.svg")},
         {QStringLiteral("body"), CheckoutPages::kTermsDialog},
         {QStringLiteral("bodyProperties"), QVariantMap{{QStringLiteral("courseId"), courseId()},
                                                        {QStringLiteral("fromActive"), fromActive()},
                                                        {QStringLiteral("fromLocked"), fromLocked()},
                                                        {QStringLiteral("fromUpgrade"), fromUpgrade()},
                                                        {QStringLiteral("orderId"), orderId()},
                                                        {QStringLiteral("type"), type()}}}});
    return PayStep::Terms;
}

bool ConfirmationState::showExitPopup()
{
    Router::instance().back();
    return false;
}

// ---- coupons

QCoro::Task<std::optional<bool>> ConfirmationState::check()
{
    // The caller must have made sure of the cart, which is used below before it is tested.
    QPointer<ConfirmationState> self = this;
    QPointer<CartController> cart = m_cart;
    // Each check takes the next number. If a second starts while the first waits, m_checks is 2
    // when the first returns with mine at 1, and its answer is dropped.
    const quint64 mine = ++m_checks;
    // A transport failure ends the action quietly.
    auto task = reported(cart->couponByCode(), lcConfirmation, "coupon check", Report::Log);
    const std::optional<bool> accepted = co_await std::move(task);
    // The page is tested before its counter is read. An empty result covers a failed request, a
    // destroyed page or cart and an overtaken check, so callers must tell it apart from a refusal,
    // which is false.
    if (!accepted || !self || !cart || mine != self->m_checks)
        co_return std::nullopt;
    co_return *accepted;
}

void ConfirmationState::couponTextEdited(const QString &text)
{
    if (!m_cart)
        return;
    m_cart->setCouponCode(text);
    if (text.isEmpty()) {
        m_cart->setIsApplied(false);
    } else if (text.size() == 9) {
        // The page is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while captures would die with this temporary lambda at the first
        // suspension.
        [](ConfirmationState *self) -> QCoro::Task<> {
            QPointer<ConfirmationState> guard = self;
            auto check = self->check();
            const std::optional<bool> answer = co_await std::move(check);
            // No answer leaves the flag as it was; only a real yes or no is written.
            if (guard && guard->m_cart && answer)
                guard->m_cart->setIsValidCoupon(*answer);
        }(this);
    } else {
        // Only a text of nine characters is sent to the check. Any other length is invalid at
        // once, and an earlier approval does not carry over to it.
        m_cart->setIsValidCoupon(false);
        m_cart->setIsApplied(false);
    }
}

// Clears the used texts together with the entered numbers, so that the two agree, and closes both
// sections. The coupon actions call it so that a discount is measured with no balance or coins in
// use.
void ConfirmationState::resetCoinsAndBalance()
{
    if (!m_cart)
        return;
    m_cart->setShowBalance(false);
    m_cart->setShowCoins(false);
    m_cart->setBalanceUsed(QStringLiteral("0.00"));
    m_cart->setCoinsUsed(QStringLiteral("0.00"));
    m_cart->setBalanceEntered(0);
    m_cart->setCoinsEntered(0);
}

QCoro::Task<> ConfirmationState::apply()
{
    QPointer<ConfirmationState> self = this;
    QPointer<CartController> cart = m_cart;
    if (!cart)
        co_return;
    resetCoinsAndBalance();
    // The balance and coins are already cleared by now, even when the method ends here or at the
    // notice below.
    if (Money::parseOr0(cart->amountToBeDiscounted()) <= Money())
        co_return;
    if (cart->isApplied()) {
        showCustomSnackBar(translate(QStringLiteral("You already applied this coupon")));
        co_return;
    }
    auto checking = check();
    const std::optional<bool> answer = co_await std::move(checking);
    if (!self || !cart || !answer)
        co_return;
    cart->setIsValidCoupon(*answer);
    if (!*answer)
        co_return;
    // applyChecked() uses the cart without a test, so it must directly follow the checks made
    // since the await.
    self->applyChecked();
}

void ConfirmationState::applyChecked()
{
    CartController *cart = m_cart;
    cart->setIsApplied(true);
    cart->setMustApplyCoupon(false);
    const auto &coupon = cart->selectedCouponRecord();
    const Money reducible = Money::parseOr0(cart->amountToBeDiscounted());
    // A missing isFixed takes the fixed way, as in couponValueText().
    if (coupon.isFixed && *coupon.isFixed == 0) {
        // A percentage of the part that may be reduced, exact to the cent.
        auto percent = Money::Rate::parse(coupon.amount.value_or(QString()));
        Money discount;
        if (percent) {
            // Two more decimals divide by 100: 12.5 percent becomes 0.125, which takes 5.00 off
            // 40.00. A rate that cannot be parsed leaves the discount at zero.
            percent->decimals += 2;
            discount = reducible.timesRate(*percent, Money::Step::Cents);
        }
        cart->setCouponDiscount(discount.toTwoDecimals());
    } else {
        cart->setCouponDiscount(coupon.amount.value_or(QStringLiteral("0.00")));
    }
    // The balance and coins were just reset: the coupon alone must fit.
    const Money c = Money::parseOr0(cart->couponDiscount());
    // Equality passes: with 20 reducible, a coupon of 20 stays and one of 25 is undone. When
    // nothing is reducible, the total of the first payment is the limit.
    const bool fits = reducible > Money() ? c <= reducible : c <= cart->firstPaymentTotal();
    if (fits)
        return;
    showCustomSnackBar(QStringLiteral("The coupon value is more than the required amount"));
    // The discount is rolled back but the code stays, so outside the active-class checkout
    // payNow() answers MustApply until a coupon is applied or the code is cleared.
    cart->setIsApplied(false);
    cart->setFriendCouponCode({});
    cart->setCouponDiscount(QStringLiteral("0.00"));
    cart->setCouponId({});
    if (reducible > Money())
        cart->setMustApplyCoupon(true);
}

QCoro::Task<> ConfirmationState::pick(int index)
{
    QPointer<ConfirmationState> self = this;
    QPointer<CartController> cart = m_cart;
    // The list may still be replaced while it loads, so an index into it means nothing yet.
    if (!cart || cart->couponsLoading())
        co_return;
    const auto &coupons = cart->myCouponsList();
    if (index < 0 || index >= coupons.size())
        co_return;
    if (Money::parseOr0(cart->amountToBeDiscounted()) <= Money()) {
        showCustomSnackBar(translate(QStringLiteral("Invalid coupon")));
        co_return;
    }
    // A copy, so the record does not depend on the cart's list while the setters below send their
    // signals.
    const auto coupon = coupons.at(index);
    // The former coupon goes before the check, so a refused or failed check leaves no discount of
    // the old pick behind.
    cart->setIsApplied(false);
    cart->setIsValidCoupon(false);
    cart->setCouponDiscount(QStringLiteral("0.00"));
    cart->setCouponCode(coupon.code.value_or(QString()));
    cart->setSelectedCoupon(coupon);
    auto checking = check();
    const std::optional<bool> answer = co_await std::move(checking);
    if (!self || !cart || !answer)
        co_return;
    // Outside the active-class checkout a pick ends here: the code is marked valid, and the
    // discount comes only with apply().
    cart->setIsValidCoupon(*answer);
    // The active-class checkout has no Apply: the coupon picked goes with the join, so the
    // page shows at once what it takes off and what the server will charge.
    if (*answer && self->fromActive()) {
        self->resetCoinsAndBalance();
        self->applyChecked();
    }
}

// The caller gets no result; the outcome shows through the cart's signals.
void ConfirmationState::applyCoupon() { detach(apply(), lcConfirmation, "coupon apply", Report::Log); }

void ConfirmationState::pickCoupon(int index) { detach(pick(index), lcConfirmation, "coupon pick", Report::Log); }

void ConfirmationState::removeCoupon()
{
    if (!m_cart)
        return;
    // Balance and coins stay as they are. Dropping the valid flag also hides the friends status,
    // though the selected record itself is kept.
    m_cart->setCouponCode({});
    m_cart->setCouponDiscount(QStringLiteral("0.00"));
    m_cart->setCouponId(QStringLiteral("0.00"));
    m_cart->setIsValidCoupon(false);
    m_cart->setIsApplied(false);
    m_cart->setMustApplyCoupon(false);
}

void ConfirmationState::createFriendCoupon()
{
    // Without a cart, or without the plan's permission, the dialog still opens and is told so by
    // the flag.
    const bool allowed = m_cart && m_cart->installmentsPlan().canFriendCoupon.value_or(0) == 1;
    Overlay::instance().openDialog(
        QStringLiteral("CustomDialog"),
        {{QStringLiteral("image"), QStringLiteral("assets/images/friend_coupon_icon.svg")},
         {QStringLiteral("body"), CheckoutPages::kFriendCouponChoice},
         {QStringLiteral("bodyProperties"), QVariantMap{{QStringLiteral("canFriendCoupon"), allowed}}}});
}
