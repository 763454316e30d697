/*
 * Serves the friends-coupon dialogs: hands creation to a registered callback, and opens and checks
 * the entry of a code. check() starts checkCode() without waiting for it; that asks the cart about
 * the code, then uses remainingPasses() to test that the discount still fits beside the balance
 * and coins in use. Only then is the coupon marked valid; applying it is left to others.
 */
#include "student/checkout/FriendCoupons.h"

#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/checkout/CheckoutPages.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcFriendCoupons, "pexa.checkout.friendcoupons")

namespace checkout {
RemainingInputs remainingInputs(const CartController &cart)
{
    return {cart.firstPaymentTotal(), cart.totalDebts(), Money::parseOr0(cart.balanceUsed()), cart.coinsUsed(),
            cart.myCoinsRecord().coinToDinar};
}

bool remainingPasses(const RemainingInputs &in, Money discount)
{
    // The balance pays the debts first, so only the part beyond them lowers the first payment: 30
    // used against debts of 10 takes off 20.
    const Money beyondDebts = in.balanceUsed > in.totalDebts ? in.balanceUsed - in.totalDebts : Money();
    const Money rest = in.firstPaymentTotal - discount - beyondDebts;
    const Money coins = Money::parseOr0(in.coinsUsed);
    const Money::Rate rate = Money::Rate::parse(in.coinToDinar).value_or(Money::Rate{});
    // coins (in thousandths) x units / 10^decimals is in fils: compare at the rate's scale.
    __int128 scale = 1;
    for (int i = 0; i < rate.decimals; ++i)
        scale *= 10;
    // Scaling up avoids a division and its rounding, and 128 bits give the products room. With 25
    // KD left and 100 coins at 0.05, 25000 x 100 is compared with 100000 x 5 and passes; an exact
    // match passes too.
    return __int128(rest.fils()) * scale - __int128(coins.fils()) * rate.units >= 0;
}

namespace {
FriendCouponCreator &creatorSlot()
{
    static FriendCouponCreator creator;
    return creator;
}
} // namespace

void setFriendCouponCreator(FriendCouponCreator creator) { creatorSlot() = std::move(creator); }
} // namespace checkout

void FriendCouponSheets::create()
{
    if (const auto &creator = checkout::creatorSlot(); creator)
        creator();
    else
        qCWarning(lcFriendCoupons) << "no friends-coupon creator registered";
}

void FriendCouponSheets::openCodeEntry(int choiceDialogId)
{
    Overlay::instance().close(choiceDialogId);
    Overlay::instance().openDialog(QStringLiteral("WindowsDialog"),
                                   {{QStringLiteral("childSource"), CheckoutPages::kWriteCodeCoupon}});
}

void FriendCouponSheets::check(int entryDialogId)
{
    detach(checkCode(entryDialogId), lcFriendCoupons, "friends coupon check", Report::Log);
}

QCoro::Task<> FriendCouponSheets::checkCode(int entryDialogId)
{
    QPointer<CartController> cart = ControllerRegistry::instance().findOrNull<CartController>();
    if (!cart)
        co_return;
    cart->setIsValidCoupon(false);
    // The captured reference stays good across the await, as both live in the coroutine frame.
    // Call it only while the cart exists.
    const auto clear = [&cart] {
        cart->setFriendCouponCode({});
        cart->setCouponDiscount(QStringLiteral("0.00"));
        cart->setCouponId({});
    };
    // An empty code leaves the entry dialog open for another try; otherwise it closes before the
    // request is sent.
    if (cart->couponCode().isEmpty()) {
        clear();
        showCustomSnackBar(translate(QStringLiteral("please type the coupon code first")));
        co_return;
    }
    Overlay::instance().close(entryDialogId);
    auto task = reported(cart->couponByCode(), lcFriendCoupons, "friends coupon check", Report::Log);
    const std::optional<bool> accepted = co_await std::move(task);
    // A failed request counts as a refusal, and the coupon stays invalid as set above.
    if (!cart || !accepted.value_or(false))
        co_return;
    if (!checkout::remainingPasses(checkout::remainingInputs(*cart), Money::parseOr0(cart->couponDiscount()))) {
        clear();
        co_return;
    }
    cart->setIsValidCoupon(true);
    if (cart->isApplied())
        showCustomSnackBar(translate(QStringLiteral("You already applied this coupon")));
}
