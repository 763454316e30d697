#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "core/state/ControllerRegistry.h"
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
        auto &registry = ControllerRegistry::instance();
        if (!registry.isRegistered<WalletController>()) {
            qCWarning(lcWallet) << "active-class join without a wallet controller";
            return;
        }
        registry.find<WalletController>()->joinActiveClass(p.method, p.balance, p.coins, p.couponId, p.couponId);
    });
    return true;
}();
} // namespace
