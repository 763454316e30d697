#include "core/router/RouteNames.h"
#include "core/router/RouteTable.h"
#include "student/cart/CartController.h"

PEXA_ROUTES(RouteDef{routes::webViewContainer,
                     RouteTable::page(QStringLiteral("Pexa.Student.Checkout"), QStringLiteral("WebViewContainer.qml")),
                     {},
                     {}},
            // The openers hand the cart's binding over: a controller is made when none is registered.
            RouteDef{routes::confirmation,
                     RouteTable::page(QStringLiteral("Pexa.Student.Checkout"), QStringLiteral("Confirmation.qml")),
                     CartBinding::dependencies,
                     {}})
