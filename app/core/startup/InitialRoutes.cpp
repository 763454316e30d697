/*
 * Registers the versioning page, which SplashState::firstPage picks when an update is offered.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::versioning, RouteTable::page(QStringLiteral("core/startup/Versioning.qml")), {}, {}})
