#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

// Holds the desktop video page's route until the page itself is registered;
// delete this file then (the first registration of a name wins).
PEXA_ROUTES(RouteDef{
    routes::videoWebViewWindows, RouteTable::page(QStringLiteral("core/pages/Initial/RoutePlaceholder.qml")), {}, {}})
