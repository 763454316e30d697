#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{
    routes::home, RouteTable::page(QStringLiteral("Pexa.Student.Home"), QStringLiteral("HomePage.qml")), {}, {}})
