// The wallet's state, its loads and the friends-coupon requests.
#include "student/wallet/WalletController.h"

#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/ReadFailure.h"
#include "core/services/ServiceLocator.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartController.h"
#include "student/wallet/WalletLog.h"

#include <QJsonObject>
#include <QPointer>

Q_LOGGING_CATEGORY(lcWallet, "pexa.wallet")

WalletController::WalletController(QObject *parent) : Controller(parent) {}

WalletController::~WalletController() = default;

void WalletController::setWalletBalance(WalletBalance balance)
{
    // As in the setters below, the record is replaced before the signal, so a handler reads the
    // new value. There is no comparison: setting an equal record notifies too.
    m_walletBalance = std::move(balance);
    Q_EMIT walletBalanceChanged();
}

void WalletController::setWalletCoins(WalletCoins coins)
{
    m_walletCoins = std::move(coins);
    Q_EMIT walletCoinsChanged();
}

void WalletController::setMySeparatedCoupons(MySeparatedCoupons coupons)
{
    m_coupons = std::move(coupons);
    Q_EMIT mySeparatedCouponsChanged();
}

void WalletController::setFriendCoupon(FriendsCoupons coupon)
{
    m_friendCoupon = std::move(coupon);
    Q_EMIT friendCouponChanged();
}

void WalletController::setTeacherDetails(models::notification::TeachersDetails details)
{
    m_teacherDetails = std::move(details);
    Q_EMIT teacherDetailsChanged();
}

void WalletController::setActiveClass(models::class_rooms::ActiveClassRooms activeClass)
{
    m_activeClass = std::move(activeClass);
    Q_EMIT activeClassChanged();
}

// Claims the single slot for a write. A caller may send its request only on true, and must then
// call giveTurn() once; on false the slot belongs to another request.
bool WalletController::takeTurn()
{
    if (m_busy) {
        qCDebug(lcWallet) << "a wallet request awaits its reply; this one is ignored";
        return false;
    }
    m_busy = true;
    Q_EMIT busyChanged();
    return true;
}

void WalletController::giveTurn()
{
    // Lowers the flag without checking who raised it, so only the holder of the turn may call
    // this.
    m_busy = false;
    Q_EMIT busyChanged();
}

void WalletController::finishLoad()
{
    // The loads call this last, after storing their result, so pages rebuilding on changed() see
    // the new fields and a lowered flag.
    setIsLoading(false);
    Q_EMIT changed();
}

namespace {
// Reads `data` of a successful reply into `target`; false (logged) otherwise.
template <class T>
bool readInto(const std::optional<ApiReply> &reply, T &target, const char *what)
{
    // A missing or unsuccessful reply returns without a log line here; only undecodable data is
    // logged below.
    if (!reply || !reply->succeeded())
        return false;
    auto read = reply->record<T>();
    if (!read.ok()) {
        qCWarning(lcWallet) << what << "not read:" << read.error;
        return false;
    }
    // Assigned only after a complete decode, so a failed read leaves target unchanged.
    target = std::move(*read.value);
    return true;
}

// A load that fails is logged; `failure` says why for the page, which keeps what it holds.
template <class T>
QCoro::Task<std::optional<T>> read(QString path, const char *what, QString &failure)
{
    // Filled through the reference given to reported(), which lets the reason be worked out after
    // the await. The failure parameter is a reference too: the caller's string must live until
    // this task ends, as it does in the loads below, which await it.
    std::exception_ptr caught;
    auto task = reported(locator().get<NetworkService>().getwithTokenReply(path), lcWallet, what, Report::Log, caught);
    const std::optional<ApiReply> reply = co_await std::move(task);
    T value;
    failure.clear();
    // The order of the cases matters: the reply is tested for presence before succeeded() is
    // called on it. A successful reply whose data does not decode falls through to unreadable().
    if (!readInto(reply, value, what)) {
        // No reply and no failure: a session status, told by its own handler.
        failure = caught                ? readfailure::ofException(caught)
                  : !reply              ? QString()
                  : !reply->succeeded() ? readfailure::ofReply(*reply)
                                        : readfailure::unreadable();
        co_return std::nullopt;
    }
    co_return std::optional<T>(std::move(value));
}
} // namespace

QCoro::Task<> WalletController::getWalletBalance()
{
    // The controller can be destroyed while the request is out, so self is tested before any
    // member is touched after the await.
    QPointer<WalletController> self(this);
    setIsLoading(true);
    QString failure;
    auto task = read<WalletBalance>(QStringLiteral("wallets/balance"), "balance", failure);
    auto value = co_await std::move(task);
    if (!self)
        co_return;
    // Set after a success as well: the string is then empty and clears the message of an earlier
    // failure.
    setLoadFailure(failure);
    if (value)
        setWalletBalance(std::move(*value));
    finishLoad();
}

QCoro::Task<> WalletController::getCoinsList(bool keepDown)
{
    QPointer<WalletController> self(this);
    // With keepDown true a refresh runs without raising the loading flag, yet finishLoad() still
    // emits changed() at its end.
    if (!keepDown)
        setIsLoading(true);
    QString failure;
    auto task = read<WalletCoins>(QStringLiteral("wallets/coins_list"), "coins list", failure);
    auto value = co_await std::move(task);
    if (!self)
        co_return;
    setLoadFailure(failure);
    if (value)
        setWalletCoins(std::move(*value));
    finishLoad();
}

QCoro::Task<> WalletController::getMySeparatedCoupons()
{
    QPointer<WalletController> self(this);
    setIsLoading(true);
    // The lists are made present but empty and published before the request goes out, so old
    // coupons disappear at once. After a failed load the page therefore holds these empty lists,
    // not the previous coupons.
    MySeparatedCoupons empty;
    empty.coupons = QList<models::wallet::Coupons>();
    empty.friendsCoupons = QList<FriendsCoupons>();
    empty.cartCount = 0;
    setMySeparatedCoupons(empty);
    QString failure;
    auto task = read<MySeparatedCoupons>(QStringLiteral("user/my_separated_coupons"), "coupons", failure);
    auto value = co_await std::move(task);
    if (!self)
        co_return;
    setLoadFailure(failure);
    if (value)
        setMySeparatedCoupons(std::move(*value));
    finishLoad();
}

QCoro::Task<> WalletController::getFriendCoupons(qint64 couponId)
{
    QPointer<WalletController> self(this);
    setIsLoading(true);
    // Never passed to setLoadFailure(), so loadFailure keeps what the last balance, coins or
    // coupons load left there.
    QString failure; // the sheet keeps its own wording
    auto task = read<FriendsCoupons>(QStringLiteral("coupon/friend_coupon?coupon_id=%1").arg(couponId),
                                     "friends coupon", failure);
    auto value = co_await std::move(task);
    if (!self)
        co_return;
    if (value)
        setFriendCoupon(std::move(*value));
    finishLoad();
}

// A QCoro task starts when called and runs on after its Task object is dropped, so these wrappers
// need not keep it.
void WalletController::loadBalance() { getWalletBalance(); }

void WalletController::loadCoins() { getCoinsList(false); }

void WalletController::loadCoupons() { getMySeparatedCoupons(); }

namespace WalletControllerBinding {
void dependencies()
{
    // Only the factory is handed over here. TotalCoinsState looks the controller up in its
    // constructor, and without this registration it would find no wallet and skip the coins load.
    ControllerRegistry::instance().lazyPut<WalletController>([] { return new WalletController; });
    CartBinding::dependencies();
}
} // namespace WalletControllerBinding
