#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// No binding of its own: the page finds the cart controller (or makes one).
PEXA_ROUTES(RouteDef{
    routes::installmentsPage,
    RouteTable::page(QStringLiteral("Pexa.Student.Checkout"), QStringLiteral("payment/InstallmentsPage.qml")),
    {},
    {}})
