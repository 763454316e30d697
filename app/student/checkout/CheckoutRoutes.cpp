#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"

PEXA_ROUTES(RouteDef{routes::webViewContainer,
                     RouteTable::page(QStringLiteral("Pexa.Student.Checkout"), QStringLiteral("WebViewContainer.qml")),
                     {},
                     {}})
