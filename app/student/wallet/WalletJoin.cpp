// Joining an active class (cash at once, or paid online from the checkout) and
// the coin tasks that the server rewards.
#include "student/wallet/WalletController.h"

#include "core/values/Constans.h"
#include "core/shell/ShareLayer.h"
#include "core/router/RouteNames.h"
#include "core/router/Router.h"
#include "core/services/NetworkService.h"
#include "core/services/RequestBodies.h"
#include "core/services/ServiceLocator.h"
#include "core/state/Detached.h"
#include "core/utils/Translation.h"
#include "core/utils/UrlLauncher.h"
#include "core/widgets/Overlay.h"
#include "student/cart/PaymentDialogs.h"
#include "student/checkout/PaymentPage.h"
#include "student/wallet/WalletLog.h"
#include "student/wallet/WalletTurn.h"

#include <QJsonObject>
#include <QPointer>
#include <QUrl>

// Takes the controller's single turn, posts active_classes/join and, for an online payment, goes
// on from the payment_link in the reply. The arguments are taken by value because the coroutine
// still needs them after its caller has returned.
QCoro::Task<> WalletController::joinActiveClass(QString method, std::optional<QString> balance,
                                                std::optional<QString> coins, std::optional<QString> coupon,
                                                std::optional<QString> couponId, int isPurchased)
{
    Q_UNUSED(isPurchased); // changes neither the request nor its outcome
    if (!takeTurn())
        co_return;
    // The controller may be destroyed while the reply is awaited. This pointer then turns null and
    // is tested before anything more is done.
    QPointer<WalletController> self(this);
    const Turn turn(this, true);
    const std::optional<qint64> classId = m_activeClass.id;
    NetworkService &net = locator().get<NetworkService>();
    if (method == QLatin1String("cash")) {
        JsonBody body;
        // Without a known class the key is left out of the body rather than sent as zero.
        if (classId)
            body.insert(QStringLiteral("active_class_id"), *classId);
        body.insert(QStringLiteral("method"), QStringLiteral("cash"));
        // Cash needs no payment page, so the reply is awaited but not read. The wait still
        // matters, because it keeps the turn and the overlay until the request has ended.
        auto task = reported(net.postwithtokenReply(QStringLiteral("active_classes/join"), body, std::nullopt, true),
                             lcWallet, "join", Report::Log);
        co_await std::move(task);
        co_return;
    }
    // A coupon of "0.0" keeps the coupon_id given; any other takes its place.
    if (coupon && *coupon != QLatin1String("0.0"))
        couponId = coupon;
    JsonBody body;
    if (classId)
        body.insert(QStringLiteral("active_class_id"), *classId);
    if (balance)
        body.insert(QStringLiteral("balance"), cart::requestAmount(*balance));
    if (coins)
        body.insert(QStringLiteral("coins"), *coins);
    if (couponId)
        body.insert(QStringLiteral("coupon_id"), *couponId);
    body.insert(QStringLiteral("method"), QStringLiteral("myfatoora"));
    auto task =
        reported(net.postwithtokenReply(QStringLiteral("active_classes/join"), body), lcWallet, "join", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(task);
    // A gone controller, a failed request and a refusal by the server all end here, and the
    // destructor of `turn` does the clean-up.
    if (!self || !reply || !reply->succeeded())
        co_return;
    const QJsonValue data = reply->json().toObject().value(QStringLiteral("data"));
    if (!data.isObject())
        co_return;
    const QJsonValue linkValue = data.toObject().value(QStringLiteral("payment_link"));
    // A missing or non-text link is kept apart from an empty one. An empty link means the class is
    // already joined, so reading a malformed reply as empty would announce a join that the reply
    // did not confirm.
    if (!linkValue.isString()) {
        qCWarning(lcWallet) << "a join reply named no payment link";
        showCustomSnackBar(translate(QStringLiteral("The payment could not be started")));
        co_return;
    }
    const QString link = linkValue.toString();
    // Balance, coins or coupon covered the whole price: joined without a payment page.
    if (link.isEmpty()) {
        checkout::showJoinedDialog();
        co_return;
    }
    cart::openPaymentPage(link, cart::titleForLink(link), true);
}

namespace {
// Only a web address of the photo network opens; the server's text decides nothing else.
void openInstagram(const QString &address)
{
    const QUrl url(address);
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return;
    UrlLauncher::instance().tryLaunch(address);
}
} // namespace

// Claims the reward first and opens the share sheet or the web page only once the server has
// accepted. After the reply, a type other than "instagram" is handled as "share"; tapTask passes
// just these two.
QCoro::Task<> WalletController::WinCoins(QString type)
{
    if (!takeTurn())
        co_return;
    QPointer<WalletController> self(this);
    const bool instagram = type == QLatin1String("instagram");
    const Turn turn(this, !instagram);
    // The type travels inside the query string, so it is percent-encoded: an "&" in it becomes
    // "%26" and cannot start a second parameter.
    auto task = reported(
        locator().get<NetworkService>().postwithtokenReply(
            QStringLiteral("wallets/win_coins?type=%1").arg(QString::fromLatin1(QUrl::toPercentEncoding(type))),
            JsonBody{}),
        lcWallet, "coin task", Report::Log);
    const std::optional<ApiReply> reply = co_await std::move(task);
    if (!self || !reply || !reply->succeeded())
        co_return;
    // `done` refers into this copy, which is edited and then handed over whole through
    // setWalletCoins. With completed at 1, the next tapTask opens the target directly instead of
    // claiming again.
    WalletCoins coins = m_walletCoins;
    auto &done = instagram ? coins.coinsList.instagram : coins.coinsList.share;
    if (done)
        done->completed = 1;
    setWalletCoins(coins);
    if (instagram) {
        constans().setShareIns(true);
        openInstagram(m_walletCoins.instagram.value_or(QString()));
    } else {
        constans().setShareApp(true);
        ShareLayer::instance().share(m_walletCoins.shareMessage.value_or(QString()));
    }
    // The reload is awaited with the turn still held, so another claim cannot start before the
    // fresh list has been read.
    auto reload = reported(getCoinsList(true), lcWallet, "coins reload", Report::Log);
    co_await std::move(reload);
}

// A task not yet completed goes through WinCoins, a completed one just opens its target again. A
// task absent from the list, or a type not named here, does nothing.
void WalletController::tapTask(const QString &type)
{
    const auto &list = m_walletCoins.coinsList;
    if (type == QLatin1String("share")) {
        if (!list.share)
            return;
        // A missing `completed` counts as 0 and so leads to a claim. The task returned by WinCoins
        // is not awaited; a QCoro coroutine starts at once and runs on by itself.
        if (list.share->completed.value_or(0) == 0)
            WinCoins(type);
        else
            ShareLayer::instance().share(m_walletCoins.shareMessage.value_or(QString()));
    } else if (type == QLatin1String("instagram")) {
        if (!list.instagram)
            return;
        if (list.instagram->completed.value_or(0) == 0)
            WinCoins(type);
        else
            openInstagram(m_walletCoins.instagram.value_or(QString()));
    } else if (type == QLatin1String("profile")) {
        Router::instance().offNamed(QString(routes::profile));
    }
}
