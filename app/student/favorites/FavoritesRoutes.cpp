#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::favorites,
                     RouteTable::page(QStringLiteral("Pexa.Student.Favorites"), QStringLiteral("Favorites.qml")),
                     {},
                     {}},
            // The page the favourites and the subscriptions lead to, until it is built.
            RouteDef{
                routes::seeAll, RouteTable::page(QStringLiteral("core/pages/Initial/RoutePlaceholder.qml")), {}, {}})
