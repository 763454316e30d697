#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::initialSettings,
                     RouteTable::page(QStringLiteral("Pexa.Account"), QStringLiteral("InitialSettings.qml")),
                     {},
                     {}})
