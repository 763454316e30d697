/*
 * Registers the versioning page's route, with no binding and no default arguments.
 */
#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::versioning, RouteTable::page(QStringLiteral("core/pages/Initial/Versioning.qml")), {}, {}})
