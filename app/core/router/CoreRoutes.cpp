/*
 * Registers the splash page's route, without a binding or default arguments.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::splash, RouteTable::page(QStringLiteral("core/startup/Splash.qml")), {}, {}})
