#include "core/router/RouteTable.h"

PEXA_ROUTES(
    RouteDef{QStringLiteral("/Versioning"), RouteTable::page(QStringLiteral("core/pages/Initial/Versioning.qml")), {}, {}},
)
