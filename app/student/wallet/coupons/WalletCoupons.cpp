// Creating a friends coupon, opening its details, and the checkout's hook for both.
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/checkout/FriendCoupons.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletPages.h"

#include <QJsonObject>
#include <QPointer>

namespace {
QString textOf(const QJsonObject &data, const char *key)
{
    // Amounts and ids may come as text or as number. Fifteen significant digits keep a long id
    // whole: 12345678 gives "12345678", where the usual six digits would give "1.23457e+07". Other
    // JSON types, null included, give an empty text.
    const QJsonValue v = data.value(QLatin1String(key));
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

void openShareSheet(const QVariantMap &coupon, bool hideUse)
{
    Overlay::instance().openDialog(
        QStringLiteral("WindowsDialog"),
        {{QStringLiteral("childSource"), WalletPages::kShareCouponSheet},
         {QStringLiteral("childProperties"),
          QVariantMap{{QStringLiteral("coupon"), coupon}, {QStringLiteral("hideUse"), hideUse}}}});
}

// A coupon made on the coupons page goes first in its friends row; one made at
// the checkout replaces the checkout's choice sheet. Either way the share sheet follows.
void takeCreated(WalletController &wallet, models::wallet::FriendsCoupons created, bool fromCart)
{
    // The record is stored before the sheet opens, because the sheet's coupon map is read back
    // from the wallet below and the share text takes its students number from the same record.
    wallet.setFriendCoupon(created);
    if (fromCart) {
        // The dialog opened last is taken to be the choice sheet; with no dialog open there is
        // nothing to close.
        const QVariantList open = Overlay::instance().dialogs();
        if (!open.isEmpty())
            Overlay::instance().close(open.last().toMap().value(QStringLiteral("id")).toInt());
    } else {
        // The lists are changed on a copy and set back whole, so the setter sees the finished
        // result. A missing friends list starts as an empty one.
        auto coupons = wallet.mySeparatedCouponsRecord();
        auto list = coupons.friendsCoupons.value_or(QList<models::wallet::FriendsCoupons>());
        list.prepend(created);
        coupons.friendsCoupons = list;
        wallet.setMySeparatedCoupons(std::move(coupons));
    }
    // From the coupons page hideUse is true, since no checkout is waiting there to take the
    // coupon.
    openShareSheet(wallet.friendCouponMap(), !fromCart);
    Q_EMIT wallet.friendCouponCreated(fromCart);
}
} // namespace

void WalletController::setCreatingCoupon(bool on)
{
    m_creatingCoupon = on;
    Q_EMIT creatingCouponChanged();
}

// The server creates on a GET: it goes once, without the read's retries, so a
// time-out can never make a second coupon.
QCoro::Task<> WalletController::CreateFriendCoupons(bool fromCart)
{
    if (m_creatingCoupon) {
        qCDebug(lcWallet) << "a friends coupon is being created; this tap is ignored";
        co_return;
    }
    QPointer<WalletController> self(this);
    // The flag goes up before the first wait, so a second tap during the request meets the check
    // above and sends nothing.
    setCreatingCoupon(true);
    BotToastOverride();
    auto task =
        reported(locator().get<NetworkService>().getwithTokenOnceReply(QStringLiteral("coupon/create_friends_coupon")),
                 lcWallet, "friends coupon creation", Report::Message);
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A failed call leaves no reply; data is then undefined rather than an object, and the whole
    // block below is skipped.
    const QJsonValue data = reply ? reply->json().toObject().value(QStringLiteral("data")) : QJsonValue();
    if (self && data.isObject()) {
        // Both values are kept as texts, so an amount of 5 is stored as "5". They stay set even
        // when the full record cannot be read afterwards.
        m_createdCouponAmount = textOf(data.toObject(), "amount");
        m_createdCouponId = textOf(data.toObject(), "id");
        if (reply->succeeded()) {
            auto read = reply->record<FriendsCoupons>();
            if (read.ok())
                takeCreated(*self, std::move(*read.value), fromCart);
            else
                qCWarning(lcWallet) << "created coupon not read:" << read.error;
        }
    }
    // Comes before the check on self, so the loading display is also removed when the controller
    // was destroyed during the request.
    closeAllLoading();
    if (!self)
        co_return;
    setCreatingCoupon(false);
    // The cart's coupons are reloaded whether or not the creation succeeded. The weak pointer is
    // tested again after the wait, because the cart may be destroyed while its list loads.
    if (QPointer<CartController> cart = ControllerRegistry::instance().findOrNull<CartController>()) {
        cart->setCouponsLoading(true);
        auto reload = reported(cart->getMyCoupons(1), lcWallet, "coupons reload", Report::Log);
        co_await std::move(reload);
        if (cart)
            cart->setCouponsLoading(false);
    }
    // The reload was a second wait, so the controller's own life is checked once more before it
    // signals.
    if (self)
        Q_EMIT changed();
}

// The task starts running as soon as it is called, so dropping the returned object does not cancel
// the creation.
void WalletController::createCoupon(bool fromCart) { CreateFriendCoupons(fromCart); }

void WalletController::openCouponDetails(const QVariantMap &coupon)
{
    // The request for the coupon's details is issued first and not awaited; the page receives the
    // map already at hand. A map without an id asks for id 0.
    getFriendCoupons(coupon.value(QStringLiteral("id")).toLongLong());
    Router::instance().toNamed(QString(routes::couponDetails), {{QStringLiteral("coupon"), coupon}});
}

namespace {
// The checkout's create tile: a wallet controller is registered first when none is.
[[maybe_unused]] const bool kCreatorRegistered = [] {
    // This runs during static initialisation and only stores the function. The wallet controller
    // is looked up or made at the tap, when the registry is in use.
    checkout::setFriendCouponCreator(
        [] { ControllerRegistry::instance().ensure<WalletController>()->createCoupon(true); });
    return true;
}();
} // namespace
