#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/wallet/WalletController.h"

namespace {
QUrl walletPage(const char *file)
{
    return RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QString::fromLatin1(file));
}
} // namespace

PEXA_ROUTES(RouteDef{routes::wallet, walletPage("Wallet.qml"), {}, {}},
            RouteDef{routes::totalBalance, walletPage("TotalBalance.qml"), WalletControllerBinding::dependencies, {}},
            RouteDef{routes::totalCoins, walletPage("TotalCoins.qml"), WalletControllerBinding::dependencies, {}},
            // The coupons page is still to come; its route already brings the wallet's controllers.
            RouteDef{routes::coupon,
                     RouteTable::page(QStringLiteral("core/pages/Initial/RoutePlaceholder.qml")),
                     WalletControllerBinding::dependencies,
                     {}})
