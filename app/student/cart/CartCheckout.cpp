// What checkout offers before paying: the student's coupons, coins and wallet
// balance, and the check of a typed coupon code against the cart.
#include "student/cart/CartController.h"

#include "core/services/ApiException.h"
#include "core/services/NetworkService.h"
#include "core/services/ServiceLocator.h"
#include "core/widgets/Overlay.h"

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
    if (!reply)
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
    if (!reply)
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
    bool accepted = false;
    std::exception_ptr failure;
    const quint64 check = ++m_couponChecks;
    try {
        auto task = locator().get<NetworkService>().getStatusReply(path);
        const ApiReply reply = co_await std::move(task);
        // A newer check is under way: this answer is out of date and changes nothing.
        if (check != m_couponChecks)
            co_return false;
        if (reply.status >= 200 && reply.status <= 219) {
            auto read = reply.record<models::wallet::MyCoupons>();
            if (read.ok() && read.value->id) {
                setCouponId(QString::number(*read.value->id));
                setAmountToBeDiscounted(read.value->amountToBeDiscounted.value_or(QString()));
                setSelectedCoupon(std::move(*read.value));
                accepted = true;
            }
        } else if (reply.status == 300) {
            showCustomSnackBar(reply.message);
        } else if (reply.status == 426) {
            Overlay::instance().openDialog(
                QStringLiteral("CustomDialog"),
                {{QStringLiteral("image"), QStringLiteral("assets/images/care_icon.svg")},
                 {QStringLiteral("body"), QStringLiteral("qrc:/qt/qml/Pexa/Student/Checkout/SorryFriendCoupon")}});
        }
    } catch (...) {
        if (check != m_couponChecks)
            co_return false;
        failure = std::current_exception();
    }
    closeAllLoading();
    if (failure)
        std::rethrow_exception(failure);
    co_return accepted;
}

// ---- QML: the reads without awaiting them; failures are logged

void CartController::loadCoupons(int withFriends)
{
    [](CartController *self, int withFriends) -> QCoro::Task<> {
        self->setCouponsLoading(true);
        try {
            auto task = self->getMyCoupons(withFriends);
            co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCheckout) << "coupons not loaded:" << e.what();
        }
        self->setCouponsLoading(false);
    }(this, withFriends);
}

void CartController::loadCoins()
{
    [](CartController *self) -> QCoro::Task<> {
        self->setCoinsLoading(true);
        try {
            auto task = self->getMyCoins();
            co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCheckout) << "coins not loaded:" << e.what();
        }
        self->setCoinsLoading(false);
    }(this);
}

void CartController::loadBalance()
{
    [](CartController *self) -> QCoro::Task<> {
        self->setBalanceLoading(true);
        try {
            auto task = self->getMyBalance();
            co_await std::move(task);
        } catch (const std::exception &e) {
            qCWarning(lcCheckout) << "balance not loaded:" << e.what();
        }
        self->setBalanceLoading(false);
    }(this);
}

void CartController::checkCouponCode()
{
    [](CartController *self) -> QCoro::Task<> {
        bool accepted = false;
        try {
            auto task = self->couponByCode();
            accepted = co_await std::move(task);
        } catch (const ApiException &e) {
            showCustomSnackBar(e.text());
        } catch (const std::exception &e) {
            qCWarning(lcCheckout) << "coupon not checked:" << e.what();
        }
        self->setIsValidCoupon(accepted);
        Q_EMIT self->couponChecked(accepted);
    }(this);
}
