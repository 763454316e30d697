#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "teacher/billing/BillingTeacherController.h"

namespace {
QUrl billingPage(const char *file)
{
    return RouteTable::page(QStringLiteral("Pexa.Teacher.Billing"), QLatin1String(file));
}
} // namespace

// The pages pushed over the billing page work on its controller: no binding of their own.
PEXA_ROUTES(RouteDef{routes::billingTeacher,
                     billingPage("BillingTeacher.qml"),
                     BillingTeacherControllerBinding::dependencies,
                     {}},
            RouteDef{routes::billingItem, billingPage("BillingItem.qml"), {}, {}},
            RouteDef{routes::payLinkItem, billingPage("PayLinkItem.qml"), {}, {}},
            RouteDef{routes::billingFilter, billingPage("BillingFilter.qml"), {}, {}})
