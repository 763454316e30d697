// What checkout offers before paying: the student's coupons, coins and wallet
// balance, and the check of a typed coupon code against the cart.
#include "student/cart/CartController.h"

#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/widgets/Overlay.h"
#include "student/cart/CartPages.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcCheckout, "pexa.cart.checkout")

QString CartController::installmentOptionText() const
{
    const auto &options = m_installments.installmentOptions;
    const int i = selectedInstallmentIndex();
    if (i < 0 || i >= options.size() || !options.at(i).id)
        return QStringLiteral("null");
    return QString::number(*options.at(i).id);
}

QCoro::Task<> CartController::getMyCoupons(int withFriends)
{
    setMyCoupons({});
    auto task = locator().get<NetworkService>().getwithTokenReply(
        QStringLiteral("user/my_coupons?with_friend_coupon=%1&installment_option_id=%2")
            .arg(withFriends)
            .arg(installmentOptionText()));
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!reply || !reply->succeeded())
        co_return;
    auto read = reply->record<QList<models::wallet::MyCoupons>>();
    if (!read.ok())
        throw DecodeError(QStringLiteral("my coupons: data is not a list of coupons"));
    setMyCoupons(std::move(*read.value));
}

QCoro::Task<> CartController::getMyCoins()
{
    auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/my_coins"));
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A refusal is in the message bar already; its missing data is no second failure.
    if (!reply || reply->success == false)
        co_return;
    auto read = reply->record<models::wallet::Mycoins>();
    if (!read.ok())
        throw DecodeError(QStringLiteral("my coins: data is not the coins record"));
    setMyCoins(std::move(*read.value));
}

QCoro::Task<> CartController::getMyBalance()
{
    auto task = locator().get<NetworkService>().getwithTokenReply(QStringLiteral("user/my_wallet"));
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A refusal is in the message bar already; its missing data is no second failure.
    if (!reply || reply->success == false)
        co_return;
    const QJsonValue data = reply->json().toObject().value(QStringLiteral("data"));
    if (!data.isString())
        throw DecodeError(QStringLiteral("my wallet: data is not a text"));
    setWalletBalance(data.toString());
}

QCoro::Task<bool> CartController::couponByCode()
{
    BotToastOverride();
    // Percent-encoded, so "&", "#" or "=" in a code cannot change the query.
    const QString path = QStringLiteral("coupon/check_by_code?code=%1&installment_option_id=%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(couponCode())), installmentOptionText());
    const quint64 check = ++m_couponChecks;
    // A newer check is under way: it closes the overlay when it ends.
    const auto closing = finally([this, check] {
        if (check == m_couponChecks)
            closeAllLoading();
    });
    auto task = locator().get<NetworkService>().getStatusReply(path);
    const ApiReply reply = co_await std::move(task);
    // A newer check is under way: this answer is out of date and changes nothing.
    if (check != m_couponChecks)
        co_return false;
    // Only 200 carries a coupon; another 2xx is a failure of the communication, not a check.
    if (reply.status > 200 && reply.status <= 219)
        throw ApiException::badStatus(reply.status);
    if (reply.status == 200) {
        auto read = reply.record<models::wallet::MyCoupons>();
        if (read.ok() && read.value->id) {
            setCouponId(QString::number(*read.value->id));
            setAmountToBeDiscounted(read.value->amountToBeDiscounted.value_or(QString()));
            setSelectedCoupon(std::move(*read.value));
            co_return true;
        }
    } else if (reply.status == 300) {
        showCustomSnackBar(reply.message);
    } else if (reply.status == 426) {
        Overlay::instance().openDialog(QStringLiteral("CustomDialog"),
                                       {{QStringLiteral("image"), QStringLiteral("assets/images/care_icon.svg")},
                                        {QStringLiteral("body"), CartPages::kSorryFriendCoupon}});
    }
    co_return false;
}

// ---- QML: the reads without awaiting them; failures are logged

void CartController::loadCoupons(int withFriends)
{
    [](CartController *self, int withFriends) -> QCoro::Task<> {
        self->setCouponsLoading(true);
        auto load = reported(self->getMyCoupons(withFriends), lcCheckout, "coupons load", Report::Log);
        co_await std::move(load);
        self->setCouponsLoading(false);
    }(this, withFriends);
}

void CartController::loadCoins()
{
    [](CartController *self) -> QCoro::Task<> {
        self->setCoinsLoading(true);
        auto load = reported(self->getMyCoins(), lcCheckout, "coins load", Report::Log);
        co_await std::move(load);
        self->setCoinsLoading(false);
    }(this);
}

void CartController::loadBalance()
{
    [](CartController *self) -> QCoro::Task<> {
        self->setBalanceLoading(true);
        auto load = reported(self->getMyBalance(), lcCheckout, "balance load", Report::Log);
        co_await std::move(load);
        self->setBalanceLoading(false);
    }(this);
}

void CartController::checkCouponCode()
{
    [](CartController *self) -> QCoro::Task<> {
        auto check = reported(self->couponByCode(), lcCheckout, "coupon check", Report::Message);
        const std::optional<bool> checked = co_await std::move(check);
        const bool accepted = checked.value_or(false);
        self->setIsValidCoupon(accepted);
        Q_EMIT self->couponChecked(accepted);
    }(this);
}
