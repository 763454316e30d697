#include "core/router/RouteTable.h"

PEXA_ROUTES(
    RouteDef{QStringLiteral("/Splash"), RouteTable::page(QStringLiteral("core/pages/Initial/Splash.qml")), {}, {}},
)
