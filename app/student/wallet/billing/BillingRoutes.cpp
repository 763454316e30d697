#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/cart/CartController.h"
#include "student/wallet/billing/BillingController.h"

namespace {
QUrl billingPage(const char *file)
{
    return RouteTable::page(QStringLiteral("Pexa.Student.Wallet"), QStringLiteral("billing/") + QLatin1String(file));
}
} // namespace

// The order details work on the billing page's controller: no binding of their own.
PEXA_ROUTES(RouteDef{routes::billing, billingPage("Billing.qml"), BillingControllerBinding::dependencies, {}},
            RouteDef{routes::billingDetails, billingPage("BillingDetails.qml"), {}, {}},
            RouteDef{routes::installmentPay, billingPage("InstallmentPay.qml"), CartBinding::dependencies, {}})
