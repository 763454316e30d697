/*
 * Declares the wallet's pages to the router and gives the checkout a function that joins an active
 * class through the wallet controller. That function is set during static initialisation and looks
 * the controller up at each call, so a join without one is logged and dropped.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
#include "core/state/Detached.h"
#include "student/checkout/ConfirmationState.h"
#include "student/wallet/WalletController.h"
#include "student/wallet/WalletLog.h"

namespace {
QUrl walletPage(const char *file)
{
    return RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QString::fromLatin1(file));
}
} // namespace

PEXA_ROUTES(RouteDef{routes::wallet, walletPage("Wallet.qml"), {}, {}},
            RouteDef{routes::totalBalance, walletPage("TotalBalance.qml"), WalletControllerBinding::dependencies, {}},
            RouteDef{routes::totalCoins, walletPage("TotalCoins.qml"), WalletControllerBinding::dependencies, {}})

// The checkout's Agree on an active-class purchase joins through the wallet.
namespace {
[[maybe_unused]] const bool kJoinerRegistered = [] {
    checkout::setActiveClassJoiner([](const checkout::JoinPayment &p) {
        auto *wallet = ControllerRegistry::instance().findOrNull<WalletController>();
        if (!wallet) {
            qCWarning(lcWallet) << "active-class join without a wallet controller";
            return;
        }
        // The coupon id fills both coupon parameters, so the replacement inside joinActiveClass
        // leaves the same id.
        detach(wallet->joinActiveClass(p.method, p.balance, p.coins, p.couponId, p.couponId), lcWallet, "join",
               Report::Log);
    });
    return true;
}();
} // namespace
